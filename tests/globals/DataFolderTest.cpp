// Where the program looks for its data, and where what it writes on request goes.
#include "support/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace vx {
namespace {

struct DataFolderCase {
    const char* executableFolder;
    const char* relative;
    const char* dataFolder;
};

void PrintTo(const DataFolderCase& c, std::ostream* os)
{
    *os << '"' << c.executableFolder << "\" + \"" << c.relative << '"';
}

class DataFolderOfExecutable : public ::testing::TestWithParam<DataFolderCase> { };

TEST_P(DataFolderOfExecutable, JoinsTheSettingToTheExecutablesFolder)
{
    const DataFolderCase& c = GetParam();
    EXPECT_EQ(DataFolderOf(c.executableFolder, c.relative).toStdString(), c.dataFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderOfExecutable,
    ::testing::Values(
        // The build's program folder and a copied one: the data beside the executable.
        DataFolderCase{"/work/build/voxtera", ".", "/work/build/voxtera"},
        DataFolderCase{"/work/build/voxtera", "", "/work/build/voxtera"},
        DataFolderCase{"/work/build/voxtera/", "./", "/work/build/voxtera"},
        // The Debian package and `cmake --install --prefix DIR`.
        DataFolderCase{"/usr/lib/voxtera", "../../share/voxtera", "/usr/share/voxtera"},
        DataFolderCase{"/home/a/opt/lib/voxtera", "../../share/voxtera/", "/home/a/opt/share/voxtera"},
        DataFolderCase{"/usr/lib/voxtera", "data/../../../share/./voxtera", "/usr/share/voxtera"},
        // A folder name with spaces and Cyrillic letters stays as it is.
        DataFolderCase{"/home/a/Мои программы/lib/voxtera", "../../share/voxtera",
                       "/home/a/Мои программы/share/voxtera"},
        // Out of the root: cleaning stops at "/", so a fixed name still joins to an absolute path.
        DataFolderCase{"/lib", "../../share/voxtera", "/share/voxtera"}, DataFolderCase{"/lib", "../../..", "/"},
        DataFolderCase{"/", ".", "/"}, DataFolderCase{"/", "../..voxtera", "/..voxtera"},
        // An absolute setting stands as it is.
        DataFolderCase{"/usr/lib/voxtera", "/srv/voxtera", "/srv/voxtera"},
        // An unknown executable folder must not turn into a path relative to the working folder.
        DataFolderCase{"", "../../share/voxtera", ""}, DataFolderCase{"", ".", ""}));

TEST(DataFolderOfExecutable, GivesNoTrailingSeparatorSoFixedNamesJoinAsTheyStand)
{
    EXPECT_EQ(DataFolderOf("/usr/lib/voxtera", "../../share/voxtera") + "/units/unit001.vxu",
              "/usr/share/voxtera/units/unit001.vxu");
}

TEST(WritableFolder, IsTheDataFolderWhileItCanBeWrittenElseTheLearnersFolder)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString learner = QStringLiteral("/home/a/.local/share/voxtera");
    EXPECT_EQ(WritableFolderFor(data.path(), learner), data.path());
    EXPECT_EQ(WritableFolderFor(data.path() + "/missing", learner), learner);
    EXPECT_EQ(WritableFolderFor(QString(), learner), learner) << "an unknown data folder is never written to";
    const QString file = data.filePath("file");
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(WritableFolderFor(file, learner), learner) << "a file is not a folder";
    // A folder without write permission; root may write anyway, which is the case it then shows.
    const QString locked = data.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    const bool rootWrites = QFileInfo(locked).isWritable();
    EXPECT_EQ(WritableFolderFor(locked, learner), rootWrites ? locked : learner);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(LearnerDataFolder, FollowsXdgDataHome)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    EXPECT_EQ(LearnerDataFolder(), home.path() + "/voxtera");
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace vx
