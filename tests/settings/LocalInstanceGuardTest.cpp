/*
 * Tests LocalInstanceGuard, which takes a lock file named after the instance in a private runtime
 * folder, or in the first folder of a list that can hold it. A second guard on the same folder and
 * name is refused. When no folder can hold the lock, Acquire still succeeds, marks the guard
 * Unguarded and prints one line to stderr. Across a folder list, every copy falls through to the
 * same later folder, and the second copy can reach the first through ListenForActivation and
 * OtherCopyAnswers.
 */
#include "platform/desktop/LocalInstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vx::platform {
namespace {

constexpr char kName[] = "guard-test";

class LockFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // A folder of mode 0700, as the guard wants it.
    QString Private(const QString& name)
    {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        ::chmod(QFile::encodeName(path).constData(), 0700);
        return path;
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

TEST_F(LockFolder, TheSecondGuardOnTheSameFolderIsRefused)
{
    const QString folder = Private("run");
    LocalInstanceGuard first(folder);
    LocalInstanceGuard second(folder);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(first.Acquire(kName));
    EXPECT_FALSE(second.Acquire(kName));
    // A working lock prints nothing.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LockFolder, WithoutALockTheCopyRunsAndSaysSoOnce)
{
    const QString open = Private("open");
    ::chmod(QFile::encodeName(open).constData(), 0755);
    const QString lockIsAFolder = Private("blocked");
    // A folder at the lock file's path makes the lock impossible to open.
    ASSERT_TRUE(QDir().mkpath(lockIsAFolder + "/voxtera-" + kName + ".lock"));
    QFile file(Path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        const char* name;
        QString folder;
    } cases[] = {
        {"folder open to others", open},
        {"folder cannot be made", Path("file") + "/run"},
        {"lock file cannot be opened", lockIsAFolder},
    };
    for (const auto& c : cases) {
        LocalInstanceGuard guard(c.folder);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(guard.Acquire(kName)) << c.name;
        // A second Acquire on the unguarded copy still succeeds and must not repeat the warning.
        EXPECT_TRUE(guard.Acquire(kName)) << c.name;
        EXPECT_TRUE(guard.Unguarded()) << c.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("single-instance lock"), std::string::npos) << c.name << ": " << said;
        // The only newline is the last character: the warning appears once, as one line.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": said once, on one line: " << said;
    }
}

// A runtime folder where the lock cannot be made sends every copy to the same private folder after it, so the
// second copy is still refused and finds the first one's socket there.
TEST_F(LockFolder, WhereTheFirstFolderCannotHoldTheLockEveryCopyMeetsInTheNext)
{
    const QString blocked = Private("run");
    ASSERT_TRUE(QDir().mkpath(blocked + "/voxtera-" + kName + ".lock"));
    // The fallback folder is not created beforehand; Folder() equal to it shows that the guard
    // made it and put the lock there.
    const QString fallback = Path("tmp-private");
    LocalInstanceGuard first(QStringList{blocked, fallback});
    LocalInstanceGuard second(QStringList{blocked, fallback});
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(first.Acquire(kName));
    EXPECT_FALSE(first.Unguarded());
    EXPECT_EQ(first.Folder(), fallback);
    // The first copy listens so that the second can reach it in the same folder.
    first.ListenForActivation(kName, [](const QString&) {});
    EXPECT_FALSE(second.Acquire(kName));
    EXPECT_TRUE(second.OtherCopyAnswers(kName));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nobody runs unguarded";
}

} // namespace
} // namespace vx::platform
