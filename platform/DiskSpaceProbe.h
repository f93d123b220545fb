#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace vx::platform {

// Free bytes available to the user on the file system that holds `folder`; nothing if it cannot be asked.
class DiskSpaceProbe {
public:
    virtual ~DiskSpaceProbe() = default;
    virtual std::optional<std::uint64_t> FreeBytes(const QString& folder) = 0;
};

} // namespace vx::platform
