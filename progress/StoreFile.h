#pragma once
// A store file looked at through a connection of its own, never the store's: to check a file before it is taken
// in (a backup to restore, a history to import), to copy one consistently while the store writes, and the full
// integrity check. Each call opens and closes its connection on the calling thread.
#include <QString>

namespace vx {

class StoreFile {
public:
    enum class Verdict {
        Usable, // a history of this program, of this version or an older one, whole
        Missing, // no such file, or not a regular file
        NotAStore, // not an SQLite file, or one without this program's tables
        Newer, // written by a newer version
        Damaged, // SQLite finds it damaged
    };

    static Verdict Check(const QString& path);
    // A consistent copy of `from` at `to` (which must not exist), through SQLite: a file being written copies
    // as of one moment.
    static bool Copy(const QString& from, const QString& to, QString* error = nullptr);
    // SQLite's full integrity check; false when it finds damage or the file cannot be read.
    static bool Whole(const QString& path);
    // A copy of `from` at `to` that replaces what is there at once, and only when the copy is whole and usable:
    // made beside `to` first, checked, put on the disk, then renamed. A copy cut short leaves `to` as it was.
    static bool CopyInPlace(const QString& from, const QString& to, QString* error = nullptr);
    // Makes sure the file's bytes are on the disk before it is renamed into place.
    static bool Sync(const QString& path);
    // The mark the weekly check leaves beside a store it found damaged, for its next opening.
    static QString SuspectMark(const QString& path) { return path + QStringLiteral(".suspect"); }
    // The ending of a copy on its way.
    static constexpr char kPartSuffix[] = ".part";
};

} // namespace vx
