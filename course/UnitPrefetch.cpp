/*
 * Runs ReadAndInflate for one unit on a std::async thread and hands its cards over once. Start
 * waits for any earlier worker before replacing it, Take consumes the future and gives the cards
 * only when the unit, the path and the file's size and time all still match, and one mutex
 * serialises Start, Wait and Take.
 */
#include "course/UnitPrefetch.h"

#include "course/UnitFile.h"
#include "course/UnitLoader.h"
#include "support/ZCodec.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace vx {

namespace {

// What the worker saw of the file, and what it made of it.
struct Stamp {
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? Stamp{info.size(), info.lastModified()} : Stamp{};
}

struct Prefetched {
    Stamp stamp;
    std::optional<UnitCards> cards;
};

// Touches nothing shared: its own file handle and its own codec.
Prefetched ReadAndInflate(const QString& path)
{
    Prefetched result;
    result.stamp = StampOf(path);
    QFile file(path);
    if (result.stamp.size < UnitFile::kMinFileBytes || !file.open(QIODevice::ReadOnly))
        return result;
    QByteArray data = file.readAll();
    // The length read and a second stamp must both match the first stamp, so a file rewritten
    // during the read is dropped.
    if (data.size() != result.stamp.size || StampOf(path) != result.stamp)
        return result; // changed while it was read
    ScrambleFileEnds(data.data(), data.size());
    ZCodec codec;
    codec.Inflate(data);
    // An inflate or parse failure leaves no cards, so Take declines and the ordinary load makes
    // its own report.
    if (codec.ErrorNumber() == 0)
        result.cards = ParseUnitData(data);
    return result;
}

} // namespace

struct UnitPrefetch::Result {
    Prefetched done;
};

UnitPrefetch::UnitPrefetch() = default;

UnitPrefetch::~UnitPrefetch()
{
    Wait();
}

void UnitPrefetch::Start(int n, const QString& path)
{
    std::lock_guard guard(lock_);
    if (work_.valid())
        work_.wait();
    unit_ = n;
    path_ = path;
    work_ = std::async(std::launch::async, [path] { return std::make_shared<Result>(Result{ReadAndInflate(path)}); });
}

void UnitPrefetch::Wait()
{
    std::lock_guard guard(lock_);
    if (work_.valid())
        work_.wait();
}

std::optional<UnitCards> UnitPrefetch::Take(int n, const QString& path)
{
    std::lock_guard guard(lock_);
    if (!work_.valid())
        return std::nullopt;
    // get waits for the worker and leaves the future invalid, so a second Take gives nothing until
    // the next Start.
    Prefetched done = std::move(work_.get()->done);
    if (unit_ != n || path_ != path || !done.cards || StampOf(path) != done.stamp)
        return std::nullopt;
    return std::move(done.cards);
}

} // namespace vx
