#pragma once
// Small desktop services: the tick count, MD5, free space, file search and the event pump.
#include "platform/DiskSpaceProbe.h"
#include "platform/EventPump.h"
#include "platform/FileSearch.h"
#include "platform/Md5Digest.h"
#include "platform/TickClock.h"

namespace vx::platform {

class DesktopTickClock : public TickClock {
public:
    std::uint32_t Ticks() override;
};

class DesktopMd5Digest : public Md5Digest {
public:
    std::optional<QByteArray> Digest(const QByteArray& bytes) override;
};

class DesktopDiskSpace : public DiskSpaceProbe {
public:
    std::optional<std::uint64_t> FreeBytes(const QString& folder) override;
};

class DesktopFileSearch : public FileSearch {
public:
    bool FindFile(const QString& path, bool includeHidden) override;
};

class DesktopEventPump : public EventPump {
public:
    void ProcessPending() override;
    void WaitForEvents(std::uint32_t maxMilliseconds) override;
};

} // namespace vx::platform
