/*
 * Reports `kind` for any path, Fixed unless a test changes it, and keeps the last path asked.
 */
#pragma once
#include "platform/DriveInfo.h"

namespace vx::platform {

class FakeDriveInfo : public DriveInfo {
public:
    DriveKind KindOf(const QString& path) override
    {
        askedPath = path;
        return kind;
    }
    DriveKind kind = DriveKind::Fixed;
    QString askedPath;
};

} // namespace vx::platform
