#pragma once
// Which mount holds a path, and what kind of storage that mount is, from the kernel's mount table
// (/proc/self/mountinfo) and the block devices' "removable" flag in sysfs.
#include "platform/DriveInfo.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vx::platform {

struct MountEntry {
    int major = 0;
    int minor = 0;
    QString mountPoint;
    QString fsType;
    QString source;
};

// The entries of mountinfo text in their order; malformed lines are skipped. Escaped characters in mount
// points (\040 for a space) are decoded.
std::vector<MountEntry> ParseMountInfo(const QByteArray& text);
// The mount that holds the absolute path (symbolic links already resolved): the longest mount point that
// contains it; among mounts at the same point the one listed last (mounted on top) wins.
std::optional<MountEntry> MountOf(const std::vector<MountEntry>& mounts, const QString& path);

// True when the block device major:minor (or the disk it is a partition of) is removable.
using RemovableProbe = std::function<bool(int major, int minor)>;
// Network file systems, RAM disks, optical media and removable block devices by their kind; everything
// else counts as a fixed local disk.
DriveKind ClassifyMount(const MountEntry& mount, const RemovableProbe& removable);
// The same from statfs's f_type, where only the file system type is known.
DriveKind KindFromFileSystemMagic(unsigned long magic);
// The sysfs flag under `sysRoot` (normally "/sys"): <sysRoot>/dev/block/M:m/removable, or for a partition
// the flag of its disk.
bool SysfsRemovable(int major, int minor, const QString& sysRoot = QStringLiteral("/sys"));

} // namespace vx::platform
