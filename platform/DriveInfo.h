#pragma once
#include <QString>

namespace vx::platform {

enum class DriveKind { Fixed, Network, Removable, Optical, RamDisk, Unknown };

// What kind of storage holds a path.
class DriveInfo {
public:
    virtual ~DriveInfo() = default;
    virtual DriveKind KindOf(const QString& path) = 0;
};

} // namespace vx::platform
