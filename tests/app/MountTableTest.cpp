/*
 * Tests the Linux mount-table parser and drive classification. A sample mountinfo text is parsed,
 * the mount holding each path is found and classified, and malformed lines are skipped. Filesystem
 * magic numbers are mapped to drive kinds, and a fake sysfs tree in a temporary folder answers
 * removability by device number. The last test checks only this machine's answers for a missing
 * path and, where it exists, /dev/shm.
 */
#include "platform/desktop/MountTable.h"
#include "platform/desktop/DesktopDriveInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace vx::platform;

namespace {

// A machine with a local root, a home on its own disk, shares, a stick, a disc and RAM disks.
const QByteArray kMountInfo = R"(22 1 254:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw
23 22 0:21 / /proc rw,nosuid - proc proc rw
24 22 254:2 / /home rw,relatime shared:2 - xfs /dev/vda2 rw
25 22 0:40 / /mnt/nfs rw,relatime shared:7 - nfs4 server:/export/home rw,vers=4.2
26 22 0:41 / /mnt/share rw,relatime - cifs //fileserver/voxtera rw
27 24 0:42 / /home/anna/remote rw,nosuid,nodev - fuse.sshfs anna@build:/srv rw,user_id=1000
28 22 8:17 / /media/anna/USB\040STICK rw,nosuid shared:9 - vfat /dev/sdb1 rw
29 22 11:0 / /media/anna/DISC ro,nosuid - iso9660 /dev/sr0 ro
30 22 0:23 / /tmp rw,nosuid,nodev shared:5 - tmpfs tmpfs rw
31 22 252:0 / /mnt/zram rw - ext4 /dev/zram0 rw
32 22 0:43 / /mnt/encrypted rw - fuse.gocryptfs /home/anna/.cipher rw
33 22 0:44 / /mnt/nfs rw - tmpfs tmpfs rw
this line is not a mount
34 22 0:45 / /opt/app ro - squashfs /dev/loop3 ro
)";

// Removability callback passed to ClassifyMount: only device 8:17, the vfat line's device, counts
// as removable.
bool StickIsRemovable(int major, int minor)
{
    return major == 8 && minor == 17;
}

struct PathCase {
    const char* path;
    DriveKind kind;
    const char* mountPoint;
};

// Prints only the path, so failure messages name the case.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.path;
}

class MountTableTest : public ::testing::TestWithParam<PathCase> { };

TEST_P(MountTableTest, ClassifiesTheMountThatHoldsThePath)
{
    const auto mounts = ParseMountInfo(kMountInfo);
    const auto mount = MountOf(mounts, QString::fromUtf8(GetParam().path));
    ASSERT_TRUE(mount.has_value());
    EXPECT_EQ(mount->mountPoint, QString::fromUtf8(GetParam().mountPoint));
    // The sample pins down the rules: "\040" in a mount point is read as a space, and a later
    // mount on the same point wins (/mnt/nfs is RamDisk). Matching is by whole path component, so
    // "/homework" falls to "/". fuse.sshfs counts as Network and fuse.gocryptfs as Fixed. An ext4
    // mount on /dev/zram0 counts as RamDisk.
    EXPECT_EQ(ClassifyMount(*mount, StickIsRemovable), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MountTableTest,
    ::testing::Values(PathCase{"/opt/voxtera", DriveKind::Fixed, "/"},
                      PathCase{"/home/anna/voxtera", DriveKind::Fixed, "/home"},
                      PathCase{"/homework/voxtera", DriveKind::Fixed, "/"}, // "/home" is not a prefix of it
                      PathCase{"/home/anna/remote/voxtera", DriveKind::Network, "/home/anna/remote"},
                      PathCase{"/mnt/share/voxtera", DriveKind::Network, "/mnt/share"},
                      PathCase{"/media/anna/USB STICK/voxtera", DriveKind::Removable, "/media/anna/USB STICK"},
                      PathCase{"/media/anna/DISC", DriveKind::Optical, "/media/anna/DISC"},
                      PathCase{"/tmp/voxtera", DriveKind::RamDisk, "/tmp"},
                      PathCase{"/mnt/zram/voxtera", DriveKind::RamDisk, "/mnt/zram"},
                      PathCase{"/mnt/encrypted/voxtera", DriveKind::Fixed, "/mnt/encrypted"},
                      PathCase{"/mnt/nfs/voxtera", DriveKind::RamDisk, "/mnt/nfs"}, // mounted on top wins
                      PathCase{"/opt/app/voxtera", DriveKind::Fixed, "/opt/app"}),
    [](const auto& param) {
        // Test names may hold only letters, digits and '_', so other characters become '_'; the
        // index keeps the names unique.
        std::string name;
        for (const char* c = param.param.path; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name + "_" + std::to_string(param.index);
    });

TEST(MountTable, SkipsMalformedLinesAndKeepsTheDevice)
{
    const auto mounts = ParseMountInfo(kMountInfo);
    // The sample has 13 mount lines plus one that is not a mount, so the parser drops exactly that
    // one. Index 6 is the stick's line.
    EXPECT_EQ(mounts.size(), 13u);
    EXPECT_EQ(mounts[6].major, 8);
    EXPECT_EQ(mounts[6].minor, 17);
    EXPECT_EQ(mounts[6].source, QStringLiteral("/dev/sdb1"));
    EXPECT_TRUE(ParseMountInfo(QByteArray()).empty());
    // Lines with too few fields, a bare separator line or escape characters only produce no
    // entries.
    EXPECT_TRUE(ParseMountInfo("1 2 3\n- - -\n\\\\\\\n").empty());
}

TEST(MountTable, FileSystemMagicNumbers)
{
    EXPECT_EQ(KindFromFileSystemMagic(0x6969), DriveKind::Network);
    EXPECT_EQ(KindFromFileSystemMagic(0xFF534D42), DriveKind::Network);
    EXPECT_EQ(KindFromFileSystemMagic(0x01021994), DriveKind::RamDisk);
    EXPECT_EQ(KindFromFileSystemMagic(0x9660), DriveKind::Optical);
    EXPECT_EQ(KindFromFileSystemMagic(0xEF53), DriveKind::Fixed);
}

// A sysfs tree: the stick sdb with its partition sdb1, and the fixed disk vda.
class SysfsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Each disk gets a removable flag ("1" for the stick, "0" for vda). Partitions get only a
        // partition file, so their answer must come from the parent disk.
        Device("devices/usb/block/sdb", "8:16", "1");
        Device("devices/usb/block/sdb/sdb1", "8:17", nullptr);
        Device("devices/virtio/block/vda", "254:0", "0");
        Device("devices/virtio/block/vda/vda1", "254:1", nullptr);
    }
    void Device(const QString& path, const QString& numbers, const char* removable)
    {
        QDir(root.path()).mkpath(path);
        QDir(root.path()).mkpath(QStringLiteral("dev/block"));
        // Mirrors sysfs: dev/block/MAJOR:MINOR is a link to the device's folder.
        QFile::link(root.path() + '/' + path, root.path() + QStringLiteral("/dev/block/") + numbers);
        // Writes the removable file with the given flag, or a partition marker when no flag is
        // given.
        QFile flag(root.path() + '/' + path + (removable ? "/removable" : "/partition"));
        ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
        flag.write(removable ? QByteArray(removable) + '\n' : QByteArray("1\n"));
    }
    QTemporaryDir root;
};

TEST_F(SysfsTest, APartitionIsRemovableWhenItsDiskIs)
{
    EXPECT_TRUE(SysfsRemovable(8, 16, root.path()));
    // sdb1 has no removable file of its own; it takes sdb's "1".
    EXPECT_TRUE(SysfsRemovable(8, 17, root.path()));
    EXPECT_FALSE(SysfsRemovable(254, 0, root.path()));
    EXPECT_FALSE(SysfsRemovable(254, 1, root.path()));
    EXPECT_FALSE(SysfsRemovable(1, 1, root.path())); // no such device
}

TEST(DesktopDriveInfo, ThisMachineAndMissingPaths)
{
    DesktopDriveInfo drives;
    EXPECT_EQ(drives.KindOf(QStringLiteral("/no/such/folder/anywhere")), DriveKind::Unknown);
    // /dev/shm is checked only where the machine has it.
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
        EXPECT_EQ(drives.KindOf(QStringLiteral("/dev/shm")), DriveKind::RamDisk);
    }
}

} // namespace
