/*
 * Reads the kernel's mountinfo text into MountEntry records, picks the record whose mount point
 * holds a path, and sorts a mount into a DriveKind. ClassifyMount decides from the file system
 * type and source first, and calls the removable probe only as its last step. SysfsRemovable is
 * such a probe: it reads the flag through the /sys/dev/block link. KindFromFileSystemMagic gives
 * the same kinds from a statfs type number alone.
 */
#include "MountTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>

namespace vx::platform {

namespace {

// A backslash followed by three octal digits below 256 becomes one byte, so "my\040disk" gives "my
// disk"; any other backslash is copied unchanged. Converting to UTF-8 only at the end joins
// multi-byte characters that were escaped one byte at a time.
QString DecodeOctalEscapes(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = false;
            const int value = digits.toInt(&ok, 8);
            if (ok && digits.size() == 3 && value < 256) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

// Whole path components only: /home holds /home/a but not /homes, since the next character must be
// a slash. That index exists because a path that starts with the mount point and differs from it
// is longer. The root mount holds every absolute path.
bool PathIsUnder(const QString& path, const QString& mountPoint)
{
    if (mountPoint == QLatin1String("/"))
        return path.startsWith('/');
    return path == mountPoint || (path.startsWith(mountPoint) && path.at(mountPoint.size()) == '/');
}

const QSet<QString>& NetworkTypes()
{
    static const QSet<QString> types{
        "nfs",
        "nfs4",
        "cifs",
        "smb3",
        "smbfs",
        "ncpfs",
        "ncp",
        "afs",
        "coda",
        "9p",
        "ceph",
        "glusterfs",
        "lustre",
        "davfs",
        "gfs2",
        "ocfs2",
        "fuse.sshfs",
        "fuse.rclone",
        "fuse.s3fs",
        "fuse.gcsfuse",
        "fuse.davfs2",
        "fuse.curlftpfs",
        "fuse.gvfsd-fuse",
        "fuse.glusterfs",
        "fuse.ceph-fuse",
        "fuse.smbnetfs",
        "fuse.afpfs",
        "fuse.goofys",
        "fuse.juicefs",
    };
    return types;
}

bool IsRamBlockDevice(const QString& source)
{
    return source.startsWith(QLatin1String("/dev/zram")) || source.startsWith(QLatin1String("/dev/ram"));
}

QString ReadFlag(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.read(16)).trimmed();
}

} // namespace

std::vector<MountEntry> ParseMountInfo(const QByteArray& text)
{
    std::vector<MountEntry> mounts;
    // simplified() trims and collapses whitespace, so a blank line, such as the one after the
    // final newline, gives one empty field and is skipped.
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const qsizetype separator = fields.indexOf(QByteArray("-"));
        if (fields.size() < 6 || separator < 6 || separator + 2 >= fields.size())
            continue;
        const QList<QByteArray> device = fields[2].split(':');
        if (device.size() != 2)
            continue;
        bool okMajor = false;
        bool okMinor = false;
        MountEntry entry;
        entry.major = device[0].toInt(&okMajor);
        entry.minor = device[1].toInt(&okMinor);
        if (!okMajor || !okMinor)
            continue;
        entry.mountPoint = DecodeOctalEscapes(fields[4]);
        entry.fsType = QString::fromUtf8(fields[separator + 1]);
        entry.source = DecodeOctalEscapes(fields[separator + 2]);
        if (!entry.mountPoint.startsWith('/'))
            continue;
        mounts.push_back(entry);
    }
    return mounts;
}

std::optional<MountEntry> MountOf(const std::vector<MountEntry>& mounts, const QString& path)
{
    std::optional<MountEntry> best;
    for (const MountEntry& m : mounts) {
        if (!PathIsUnder(path, m.mountPoint))
            continue;
        // The longest containing mount point wins: for /home/a, /home beats /. With >=, a later
        // entry at the same point replaces an earlier one.
        if (!best || m.mountPoint.size() >= best->mountPoint.size())
            best = m;
    }
    return best;
}

DriveKind ClassifyMount(const MountEntry& mount, const RemovableProbe& removable)
{
    const QString type = mount.fsType;
    if (NetworkTypes().contains(type))
        return DriveKind::Network;
    // A file system in user space that names a remote place ("user@host:/path", "//server/share").
    if (type.startsWith(QLatin1String("fuse")) && !mount.source.startsWith('/') &&
        (mount.source.contains(QLatin1String(":/")) || mount.source.startsWith(QLatin1String("//"))))
        return DriveKind::Network;
    if (type == QLatin1String("tmpfs") || type == QLatin1String("ramfs") || IsRamBlockDevice(mount.source))
        return DriveKind::RamDisk;
    if (type == QLatin1String("iso9660") || type == QLatin1String("udf") ||
        mount.source.startsWith(QLatin1String("/dev/sr")))
        return DriveKind::Optical;
    // The probe is asked only for a nonzero major number, and only when one was given; RAM and
    // optical sources have already returned above.
    if (mount.major != 0 && removable && removable(mount.major, mount.minor))
        return DriveKind::Removable;
    return DriveKind::Fixed;
}

DriveKind KindFromFileSystemMagic(unsigned long magic)
{
    switch (magic) {
    case 0x6969UL: // NFS
    case 0x517BUL: // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x564CUL: // NCP
    case 0x73757245UL: // Coda
    case 0x5346414FUL: // AFS
    case 0x01021997UL: // 9p
    case 0x00C36400UL: // Ceph
        return DriveKind::Network;
    case 0x01021994UL: // tmpfs
    case 0x858458F6UL: // ramfs
        return DriveKind::RamDisk;
    case 0x9660UL: // ISO 9660
    case 0x15013346UL: // UDF
        return DriveKind::Optical;
    default: return DriveKind::Fixed;
    }
}

bool SysfsRemovable(int major, int minor, const QString& sysRoot)
{
    const QString device = QStringLiteral("%1/dev/block/%2:%3").arg(sysRoot).arg(major).arg(minor);
    const QString real = QFileInfo(device).canonicalFilePath();
    if (real.isEmpty())
        return false;
    // A partition's directory holds a "partition" file, and its parent directory is the whole
    // disk, which carries the removable flag.
    QString disk = real;
    if (QFileInfo::exists(real + QStringLiteral("/partition")))
        disk = QFileInfo(real).path();
    // ReadFlag trims the text, so "1\n" counts; an unreadable file gives an empty string and so
    // false.
    return ReadFlag(disk + QStringLiteral("/removable")) == QLatin1String("1");
}

} // namespace vx::platform
