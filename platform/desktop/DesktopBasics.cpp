/*
 * Desktop versions of the clock, MD5, free-space, file-lookup and event-pump services, built on
 * Qt, std::chrono and statvfs.
 */
#include "DesktopBasics.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <sys/statvfs.h>

namespace vx::platform {

std::uint32_t DesktopTickClock::Ticks()
{
    using namespace std::chrono;
    // The steady clock's milliseconds are cut to 32 bits, so the count wraps about every 49.7
    // days, like a tick count.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::optional<QByteArray> DesktopMd5Digest::Digest(const QByteArray& bytes)
{
    // Qt's hash always gives a result, so this never returns nothing.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

std::optional<std::uint64_t> DesktopDiskSpace::FreeBytes(const QString& folder)
{
    struct statvfs info { };
    if (statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    // f_bavail counts the blocks free to unprivileged users, times the fragment size in bytes.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

bool DesktopFileSearch::FindFile(const QString& path, bool includeHidden)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    // Hidden is as QFileInfo judges it; on Unix that means names starting with a dot.
    return includeHidden || !info.isHidden();
}

void DesktopEventPump::ProcessPending()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DesktopEventPump::WaitForEvents(std::uint32_t maxMilliseconds)
{
    // A timer bounds the blocking wait, so the caller sees its deadline without spinning.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(static_cast<int>(maxMilliseconds));
    // Returns after the first events are handled, or when the timer's event wakes it, whichever
    // comes first.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace vx::platform
