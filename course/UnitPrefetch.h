#pragma once
// The unit that the start will show, read, inflated and parsed on a worker thread while the splash and the lesson
// window are built: on two cores its load then adds little to the wait for the window. LoadUnit takes the
// result only for the same file, unchanged since, and only where it would itself inflate with zlib; in every
// other case, failures included, it loads as always, so its reports are those of an ordinary load.
#include "course/UnitCards.h"

#include <QString>

#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace vx {

class UnitPrefetch {
public:
    UnitPrefetch();
    // Waits for a read still running: no worker outlives its owner.
    ~UnitPrefetch();
    UnitPrefetch(const UnitPrefetch&) = delete;
    UnitPrefetch& operator=(const UnitPrefetch&) = delete;

    // Starts reading, inflating and parsing the unit file at `path` for unit n, replacing any earlier prefetch.
    void Start(int n, const QString& path);
    // Returns once the prefetch, if any, has finished (its result is kept for Take).
    void Wait();
    // The cards of unit n when a prefetch of it succeeded and the file at `path` is still the one it read
    // (waits for a prefetch still running). Ends the prefetch whatever the answer.
    std::optional<UnitCards> Take(int n, const QString& path);

private:
    struct Result;

    std::mutex lock_;
    int unit_ = 0;
    QString path_;
    std::future<std::shared_ptr<Result>> work_;
};

} // namespace vx
