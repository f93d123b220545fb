#pragma once
// The course's unit files in the program folder: their names, which exist, reading and loading one. Made
// from the run's services, which it does not own; it keeps no state of its own, so a copy is as good as the
// original.
#include "course/UnitLoader.h"

#include <QString>

#include <functional>
#include <memory>

namespace vx {

class FileStore;
class ZCodec;

namespace platform {
class FileSearch;
}

class UnitPrefetch;

class UnitLibrary {
public:
    struct Services {
        QString folder; // the program folder, without a trailing separator
        FileStore* store = nullptr; // none: no unit reads
        ZCodec* codec = nullptr; // none: a codec of the library's own
        platform::FileSearch* search = nullptr; // none: the file system is asked
        std::function<void(const QString&)> status; // a status line per section while a unit loads; may be empty
        UnitPrefetch* prefetch = nullptr; // the start's read-ahead, taken when it read the same file; may be none
    };

    explicit UnitLibrary(Services services);

    // The program folder, the unit file prefix, n in three digits, the extension.
    QString FileName(int n) const;
    // True for a plain, non-hidden file of that name.
    bool Exists(int n) const;
    // The highest n in 1..100 whose unit file exists, or 0.
    int FindLast() const;

    // Reads unit n, taking the start's read-ahead when it has the same file, and changes nothing else.
    // Never reads outside its buffers: every damaged file gives 20 or 50.
    UnitLoad Load(int n) const;
    // The stages after the file is read, from the whole file image: the size gate, the end scramble,
    // inflating (n names the unit in a fatal report), then LoadData.
    UnitLoad LoadImage(QByteArray data, int n) const;
    // The inflated data: the directory, then section by section (unscrambled in place).
    UnitLoad LoadData(QByteArray& plain) const;
    // The cards of unit n as Load reads them, without the status lines: for a review, which takes a few cards
    // from several units. Nothing when the file does not load.
    std::optional<UnitCards> Read(int n) const;

private:
    ZCodec& Codec() const;
    void ShowProgress() const;

    Services services_;
    std::shared_ptr<ZCodec> ownCodec_; // when none is given; copies of the library share it
};

} // namespace vx
