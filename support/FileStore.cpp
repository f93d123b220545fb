#include "FileStore.h"

#include "Globals.h"
#include "platform/FileSearch.h"
#include "platform/Platform.h"
#include "text/Catalog.h"
#include "text/Cp1251.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

// The short names that frame a kind letter into the data file's name.

int LastError()
{
    return errno != 0 ? errno : EIO;
}

// A descriptor that closes itself, so every early return releases the file and its lock.
class OpenFile {
public:
    explicit OpenFile(const QString& path, int flags)
        // Non-blocking so that a FIFO or device under a data file's name cannot stall the program;
        // it has no effect on plain files.
        : fd_(path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NONBLOCK, 0644))
    {
    }
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Exclusive and without waiting: a file held by another reader fails at once rather than blocking.
bool LockExclusive(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Reads exactly `size` bytes into `into`; 0 or an errno value (EIO when the file ended early).
int ReadExactly(int fd, char* into, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, into + done, static_cast<size_t>(size - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        if (got == 0)
            return EIO;
        done += got;
    }
    return 0;
}

int WriteAll(int fd, const char* from, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, from + done, static_cast<size_t>(size - done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        done += put;
    }
    return 0;
}

// A file too large for memory is a read failure, not the end of the program.
bool Allocate(QByteArray& buffer, off_t size)
{
    if (size < 0 || static_cast<quint64>(size) > static_cast<quint64>(std::numeric_limits<qsizetype>::max() / 2))
        return false;
    try {
        buffer.resize(static_cast<qsizetype>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Opens a plain file for reading and measures it; nothing on any failure.
std::optional<QByteArray> ReadPlainFile(const QString& path)
{
    OpenFile file(path, O_RDONLY);
    if (!file.IsOpen())
        return std::nullopt;
    struct stat info { };
    if (::fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    QByteArray bytes;
    if (!Allocate(bytes, info.st_size))
        return std::nullopt;
    if (ReadExactly(file.Fd(), bytes.data(), bytes.size()) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace

QString FileStore::KindPath(const QString& kind) const
{
    if (kind != QLatin1String("b"))
        return {};
    return ProgramFolder() + ShortName(Short::KindFilePrefix) + kind + ShortName(Short::KindFileExtension);
}

QString FileStore::Resolve(const QString& kindOrPath) const
{
    const QString path = KindPath(kindOrPath);
    return path.isEmpty() ? kindOrPath : path;
}

qint64 FileStore::FileLength(const QString& kindOrPath) const
{
    const QString path = Resolve(kindOrPath);
    if (path.isEmpty())
        return -1;
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<qint64>(info.st_size);
}

int FileStore::ReadAllBytes(const QString& kindOrPath, QByteArray& buffer)
{
    const QString path = Resolve(kindOrPath);
    platform::FileSearch* search = platform::Platform().fileSearch;
    // A missing file is an error here: reporting it as success would hand callers an unread buffer.
    if (path.isEmpty() || (search && !search->FindFile(path, true)))
        return ENOENT;

    OpenFile file(path, O_RDONLY);
    if (!file.IsOpen())
        return LastError();
    if (!LockExclusive(file.Fd()))
        return LastError();
    struct stat info { };
    if (::fstat(file.Fd(), &info) != 0)
        return LastError();
    if (!S_ISREG(info.st_mode))
        return EISDIR;
    if (info.st_size == 0)
        return 0;
    if (!Allocate(buffer, info.st_size))
        return ENOMEM;
    return ReadExactly(file.Fd(), buffer.data(), buffer.size()); // closing releases the lock
}

std::optional<QString> FileStore::ReadTextFile(const QString& kindOrPath)
{
    const std::optional<QByteArray> bytes = ReadPlainFile(Resolve(kindOrPath));
    if (!bytes)
        return std::nullopt;
    return AnsiToUnicode(*bytes);
}

bool FileStore::WriteTextFile(const QString& kindOrPath, const QString& text)
{
    // Empty the file only once it is held, so a reader in this program never sees it half written.
    OpenFile file(Resolve(kindOrPath), O_WRONLY | O_CREAT);
    if (!file.IsOpen() || !LockExclusive(file.Fd()))
        return false;
    int rc;
    do
        rc = ::ftruncate(file.Fd(), 0);
    while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return false;
    const QByteArray bytes = UnicodeToAnsi(text) + "\r\n";
    return WriteAll(file.Fd(), bytes.constData(), bytes.size()) == 0;
}

} // namespace vx
