#pragma once
#include "platform/DriveInfo.h"

namespace vx::platform {

// The storage under a path from the kernel's mount table, checked against statfs's file system type.
// Unknown when the path does not exist or neither source can be read.
class DesktopDriveInfo : public DriveInfo {
public:
    DriveKind KindOf(const QString& path) override;
};

} // namespace vx::platform
