#include "course/UnitPrefetch.h"

#include "course/UnitFile.h"
#include "course/UnitLoader.h"
#include "support/ZCodec.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <future>
#include <mutex>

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
    if (data.size() != result.stamp.size || StampOf(path) != result.stamp)
        return result; // changed while it was read
    ScrambleFileEnds(data.data(), data.size());
    ZCodec codec;
    codec.Inflate(data);
    if (codec.ErrorNumber() == 0)
        result.cards = ParseUnitData(data);
    return result;
}

struct Pending {
    std::mutex lock;
    int unit = 0;
    QString path;
    std::future<Prefetched> work;
};

Pending& ThePending()
{
    static Pending pending;
    return pending;
}

} // namespace

void PrefetchUnit(int n, const QString& path)
{
    Pending& p = ThePending();
    std::lock_guard guard(p.lock);
    if (p.work.valid())
        p.work.wait();
    p.unit = n;
    p.path = path;
    p.work = std::async(std::launch::async, ReadAndInflate, path);
}

void WaitForPrefetch()
{
    Pending& p = ThePending();
    std::lock_guard guard(p.lock);
    if (p.work.valid())
        p.work.wait();
}

std::optional<UnitCards> TakePrefetchedUnit(int n, const QString& path)
{
    Pending& p = ThePending();
    std::lock_guard guard(p.lock);
    if (!p.work.valid())
        return std::nullopt;
    Prefetched done = p.work.get();
    if (p.unit != n || p.path != path || !done.cards || StampOf(path) != done.stamp)
        return std::nullopt;
    return std::move(done.cards);
}

} // namespace vx
