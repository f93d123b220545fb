#include "DesktopDriveInfo.h"

#include "MountTable.h"

#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

namespace vx::platform {

DriveKind DesktopDriveInfo::KindOf(const QString& path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return DriveKind::Unknown;

    std::optional<DriveKind> fromTable;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (table.open(QIODevice::ReadOnly)) {
        if (const auto mount = MountOf(ParseMountInfo(table.readAll()), real))
            fromTable = ClassifyMount(*mount, [](int major, int minor) { return SysfsRemovable(major, minor); });
    }

    struct statfs info { };
    const bool haveType = statfs(QFile::encodeName(real).constData(), &info) == 0;
    const DriveKind fromType =
        haveType ? KindFromFileSystemMagic(static_cast<unsigned long>(info.f_type)) : DriveKind::Unknown;
    if (!fromTable)
        return fromType;
    // The table knows more (removable devices, remote file systems in user space); the type catches what a
    // table without the mount would miss.
    if (*fromTable == DriveKind::Fixed && haveType)
        return fromType;
    return *fromTable;
}

} // namespace vx::platform
