/*
 * Tests FileStore against real files in a temporary program folder. KindPath maps the single
 * letter b to a file there, and FileLength and ReadAllBytes take either that letter or a path. The
 * text calls write and read Windows-1251 with CRLF line ends. Two helpers hold an exclusive flock
 * on a file, one through its own descriptor in this process and one in a forked child, to show
 * that the store's reads and writes fail while another holder keeps the lock.
 */
#include "support/FileStore.h"

#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"
#include "text/Catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vx {

namespace {

// Holds a file the way another reader does: its own open file description with an exclusive lock.
class HeldFile {
public:
    // Opens a descriptor of its own, so the lock belongs to a separate open file description and
    // conflicts with other flocks on the file, even from this process.
    explicit HeldFile(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        // LOCK_NB makes the attempt fail at once instead of waiting; held_ stays false if open
        // failed.
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldFile()
    {
        // Closing the descriptor releases the lock.
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

// Another process that locks the file and keeps it until told to go.
class LockingProcess {
public:
    explicit LockingProcess(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        // The child writes to ready_ once it has tried to lock, and then waits on release_ until
        // the destructor writes to it.
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls in the child.
            const int fd = ::open(name.constData(), O_RDONLY);
            // A blocking LOCK_EX: the child waits until the file is free, then reports y, or n if
            // open or flock failed.
            const char ok = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
            (void)!::write(ready_[1], &ok, 1);
            // The read blocks until the parent writes, which keeps the lock held meanwhile; _exit
            // then ends the child without running the copied process's exit handlers.
            char go = 0;
            (void)!::read(release_[0], &go, 1);
            ::_exit(0);
        }
        char ok = 0;
        // The parent waits for the child's report, so Locked is true only once the child really
        // holds the lock. A failed fork leaves pid_ at -1.
        locked_ = pid_ > 0 && ::read(ready_[0], &ok, 1) == 1 && ok == 'y';
    }
    ~LockingProcess()
    {
        // Releases the child and reaps it before closing the pipes, so the lock is gone when the
        // destructor returns.
        if (pid_ > 0) {
            const char go = 'g';
            (void)!::write(release_[1], &go, 1);
            ::waitpid(pid_, nullptr, 0);
        }
        // Closes each pipe end that was created; ends still at -1 were never opened.
        for (int fd : {ready_[0], ready_[1], release_[0], release_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    bool Locked() const { return locked_; }

private:
    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool locked_ = false;
};

bool CanLockNow(const QString& path)
{
    // The temporary HeldFile locks and releases at once, so this only tells whether the lock was
    // free at that moment.
    return HeldFile(path).Held();
}

} // namespace

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Set before each test so KindPath resolves inside the temporary folder.
        SetProgramFolder(folder.path());
    }

    // Writes bytes to a path under the temporary folder, creating missing subfolders, and returns
    // the full path. The file is closed when file leaves scope.
    QString Put(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.path() + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        // <missing> stands out in a failed comparison, where an empty array could pass for an
        // empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Members are built in declaration order, so the fake services exist before folder and store
    // and are torn down after them.
    platform::FakePlatform fakes;
    QTemporaryDir folder;
    FileStore store;
};

TEST_F(FileStoreTest, KindPathJoinsFolderAndShortNamesWithNothingBetween)
{
    // The path is the folder, ShortName(280), the letter and ShortName(270) joined with no
    // separator added. Any other kind text, even B, bb or a path, gives an empty path.
    EXPECT_EQ(store.KindPath("b"), folder.path() + ShortName(280) + "b" + ShortName(270));
    for (const char* other : {"", "c", "B", "bb", " b", "/tmp/b"})
        EXPECT_EQ(store.KindPath(other), "") << other;
}

TEST_F(FileStoreTest, FileLengthMeasuresFilesAndGivesMinusOneForEverythingElse)
{
    // Strips the folder and its slash, because Put takes a name relative to the folder.
    const QString kindFile = store.KindPath("b").mid(folder.path().size() + 1);
    Put(kindFile, "cue");
    EXPECT_EQ(store.FileLength("b"), 3);
    EXPECT_EQ(store.FileLength(Put("full.bin", QByteArray(1000, 'x'))), 1000);
    EXPECT_EQ(store.FileLength(Put("empty.bin", {})), 0);
    // A missing file, a folder, an empty text and an unknown letter all give -1, while an empty
    // file gives 0.
    EXPECT_EQ(store.FileLength(folder.path() + "/missing.bin"), -1);
    EXPECT_EQ(store.FileLength(folder.path()), -1);
    EXPECT_EQ(store.FileLength(""), -1);
    EXPECT_EQ(store.FileLength("c"), -1);
}

TEST_F(FileStoreTest, ReadAllBytesReadsEveryByteAndReleasesTheFile)
{
    QByteArray bytes;
    // Since 7 and 256 share no factor, i * 7 as a char runs through every byte value, and the size
    // passes 65,536.
    for (int i = 0; i < 70000; ++i)
        bytes.append(static_cast<char>(i * 7));
    const QString path = Put("unit.vxu", bytes);
    // The buffer starts with other bytes to show that reading replaces them rather than appending.
    QByteArray buffer("old");
    EXPECT_EQ(store.ReadAllBytes(path, buffer), 0);
    EXPECT_EQ(buffer, bytes);
    // The file can be locked again, so the store released its hold after reading.
    EXPECT_TRUE(CanLockNow(path));
}

TEST_F(FileStoreTest, ReadAllBytesResolvesTheKindLetter)
{
    Put(store.KindPath("b").mid(folder.path().size() + 1), QByteArray("\x00\xff\x10", 3));
    QByteArray buffer;
    EXPECT_EQ(store.ReadAllBytes("b", buffer), 0);
    EXPECT_EQ(buffer, QByteArray("\x00\xff\x10", 3));
}

TEST_F(FileStoreTest, ReadAllBytesFindsHiddenFiles)
{
    const QString path = Put(".hidden", "secret");
    QByteArray buffer;
    EXPECT_EQ(store.ReadAllBytes(path, buffer), 0);
    EXPECT_EQ(buffer, "secret");
}

TEST_F(FileStoreTest, ReadAllBytesOfAnEmptyFileSucceedsAndLeavesTheBuffer)
{
    QByteArray buffer("keep");
    // An empty file counts as success but leaves the buffer as it was, unlike a non-empty read,
    // which replaces it.
    EXPECT_EQ(store.ReadAllBytes(Put("empty.bin", {}), buffer), 0);
    EXPECT_EQ(buffer, "keep");
}

TEST_F(FileStoreTest, ReadAllBytesFailsWithoutAReadableFile)
{
    QByteArray buffer("keep");
    EXPECT_NE(store.ReadAllBytes(folder.path() + "/missing.bin", buffer), 0);
    EXPECT_NE(store.ReadAllBytes("b", buffer), 0); // no cue file in this folder
    EXPECT_NE(store.ReadAllBytes(folder.path(), buffer), 0);
    EXPECT_NE(store.ReadAllBytes("", buffer), 0);
    // Every failure above left the buffer unchanged.
    EXPECT_EQ(buffer, "keep");
}

TEST_F(FileStoreTest, ReadAllBytesFailsWhileAnotherReaderHoldsTheFile)
{
    const QString path = Put("unit.vxu", "data");
    QByteArray buffer;
    {
        // A descriptor held in this same process still makes the store's read fail.
        HeldFile first(path);
        ASSERT_TRUE(first.Held());
        EXPECT_NE(store.ReadAllBytes(path, buffer), 0);
    }
    // Once first is destroyed and its lock released, the same read succeeds.
    EXPECT_EQ(store.ReadAllBytes(path, buffer), 0);
    EXPECT_EQ(buffer, "data");
}

TEST_F(FileStoreTest, ReadAllBytesFailsWhileAnotherProcessHoldsTheFile)
{
    const QString path = Put("unit.vxu", "data");
    QByteArray buffer;
    {
        // The child holds the lock as long as other lives and releases it when the block ends.
        LockingProcess other(path);
        ASSERT_TRUE(other.Locked());
        EXPECT_NE(store.ReadAllBytes(path, buffer), 0);
    }
    EXPECT_EQ(store.ReadAllBytes(path, buffer), 0);
}

TEST_F(FileStoreTest, WriteTextFileEndsWithCrLfInWindows1251)
{
    const QString path = folder.path() + "/list.txt";
    // The text gets CRLF appended, and ASCII stays one byte per character.
    ASSERT_TRUE(store.WriteTextFile(path, "abc"));
    EXPECT_EQ(Contents(path), "abc\r\n");
    ASSERT_TRUE(store.WriteTextFile(path, QString::fromUtf8("Ёж")));
    // Each Cyrillic letter becomes a single Windows-1251 byte.
    EXPECT_EQ(Contents(path), "\xA8\xE6\r\n");
}

TEST_F(FileStoreTest, WriteTextFileEmptiesALongerFileFirst)
{
    const QString path = Put("list.txt", QByteArray(100, 'z'));
    // A short write over a 100-byte file leaves only its own bytes, so the file is emptied rather
    // than overwritten in place.
    ASSERT_TRUE(store.WriteTextFile(path, "x"));
    EXPECT_EQ(Contents(path), "x\r\n");
}

TEST_F(FileStoreTest, WriteTextFileFailsWhereItCannotWrite)
{
    EXPECT_FALSE(store.WriteTextFile(folder.path() + "/no/such/folder/list.txt", "x"));
    const QString held = Put("held.txt", "before");
    HeldFile reader(held);
    ASSERT_TRUE(reader.Held());
    // While another descriptor holds the lock, the write fails and the file keeps its old
    // contents.
    EXPECT_FALSE(store.WriteTextFile(held, "after"));
    EXPECT_EQ(Contents(held), "before");
}

TEST_F(FileStoreTest, ReadTextFileKeepsLineEndsAndDecodesWindows1251)
{
    // Mixed CRLF, LF and lone CR ends come through unchanged in the decoded text.
    const QString path = Put("template.txt", "one\r\ntwo\nthree\r\xC0\xFF");
    const std::optional<QString> text = store.ReadTextFile(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QString::fromUtf8("one\r\ntwo\nthree\rАя"));
}

TEST_F(FileStoreTest, ReadTextFileReadsBackWhatWasWritten)
{
    const QString path = folder.path() + "/round.txt";
    const QString text = QString::fromUtf8("Слово\tword\r\nфраза");
    ASSERT_TRUE(store.WriteTextFile(path, text));
    // Reading gives back the text with the CRLF that the write added.
    EXPECT_EQ(store.ReadTextFile(path), text + "\r\n");
}

TEST_F(FileStoreTest, ReadTextFileGivesNothingWithoutAFile)
{
    EXPECT_FALSE(store.ReadTextFile(folder.path() + "/missing.txt").has_value());
    EXPECT_FALSE(store.ReadTextFile(folder.path()).has_value());
    // An empty file is not a missing one: it gives an empty text, not nullopt.
    EXPECT_EQ(store.ReadTextFile(Put("empty.txt", {})), QString());
}

TEST_F(FileStoreTest, APipeUnderAFileNameFailsInsteadOfBlocking)
{
    const QString pipe = folder.path() + "/pipe";
    // A named pipe, which an ordinary read-only open would wait on for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    fakes.services.fileSearch = nullptr; // reach the open itself
    fakes.Install();
    QByteArray buffer;
    // All three calls must return with their failure values instead of waiting for a writer.
    EXPECT_NE(store.ReadAllBytes(pipe, buffer), 0);
    EXPECT_FALSE(store.ReadTextFile(pipe).has_value());
    EXPECT_EQ(store.FileLength(pipe), -1);
}

} // namespace vx
