#include "LocalInstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vx::platform {

namespace {

constexpr int kConnectMilliseconds = 500;
constexpr qint64 kLongestRequest = 1024;
constexpr char kActivateWord[] = "activate";

// A folder that only this user can enter: ours, a real directory (not a link), no access for others.
bool IsPrivateFolder(const QString& folder)
{
    struct stat info { };
    if (lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

} // namespace

LocalInstanceGuard::LocalInstanceGuard(const QString& folder)
    : LocalInstanceGuard(folder.isEmpty() ? QStringList() : QStringList{folder})
{
}

LocalInstanceGuard::LocalInstanceGuard(QStringList folders) : folders_(std::move(folders)) { }

LocalInstanceGuard::~LocalInstanceGuard()
{
    requests_.clear();
    listener_.reset();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QStringList LocalInstanceGuard::Candidates() const
{
    if (!folders_.isEmpty())
        return folders_;
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        folders << runtime;
    folders << QStringLiteral("/tmp/voxtera-%1").arg(getuid());
    return folders;
}

QString LocalInstanceGuard::Folder()
{
    if (folder_.isEmpty())
        folder_ = Candidates().constFirst();
    const QByteArray path = QFile::encodeName(folder_);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(folder_) ? folder_ : QString();
}

QString LocalInstanceGuard::PathOf(const QString& name, const char* suffix)
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/voxtera-") + name + QLatin1String(suffix);
}

bool LocalInstanceGuard::Acquire(const QString& name)
{
    if (lockFd_ >= 0 || unguarded_)
        return true;
    QStringList why;
    for (const QString& folder : Candidates()) {
        folder_ = folder;
        const QString path = PathOf(name, ".lock");
        if (path.isEmpty()) {
            why << QStringLiteral("no private folder for it (%1)").arg(folder);
            continue;
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            why << QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            continue;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            if (held)
                return false;
            why << QStringLiteral("%1: cannot be locked").arg(path);
            continue;
        }
        lockFd_ = fd; // kept until the process ends
        return true;
    }
    // Without a safe place for the lock the guard cannot work; the copy runs unguarded rather than not at all.
    unguarded_ = true;
    WarnUnguarded(why.join(QStringLiteral("; ")));
    return true;
}

void LocalInstanceGuard::WarnUnguarded(const QString& why)
{
    if (warned_)
        return;
    warned_ = true;
    std::fprintf(stderr,
                 "Voxtera: the single-instance lock cannot be had, %s; running without it, so a second copy "
                 "could start and both would write the settings.\n",
                 why.toLocal8Bit().constData());
    std::fflush(stderr);
}

namespace {

// The socket's address, or nothing when the path does not fit in one.
std::optional<sockaddr_un> AddressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    if (path.isEmpty() || encoded.size() >= qsizetype(sizeof(address.sun_path)))
        return std::nullopt;
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    return address;
}

// A connection to the running copy's socket, or -1. Waits at most kConnectMilliseconds for it to be taken.
int ConnectTo(const QString& path)
{
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address)
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0)
        return fd;
    if (errno == EAGAIN || errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof(error);
        if (::poll(&wait, 1, kConnectMilliseconds) == 1 &&
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

// One accepted connection: gathers a line of at most kLongestRequest bytes, then hands it on and closes.
class LocalInstanceGuard::Request {
public:
    Request(int fd, std::function<void(Request*, QByteArray)> done) : fd_(fd), done_(std::move(done))
    {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { Read(); });
    }
    ~Request()
    {
        notifier_.reset();
        ::close(fd_);
    }

private:
    void Read()
    {
        char chunk[256];
        const ssize_t got = ::read(fd_, chunk, sizeof(chunk));
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got > 0)
            line_.append(chunk, got);
        const qsizetype end = line_.indexOf('\n');
        if (end >= 0)
            line_.truncate(end);
        // A line, the peer gone, or too much without a line: this request is over.
        if (end >= 0 || got <= 0 || line_.size() > kLongestRequest) {
            notifier_->setEnabled(false);
            done_(this, end >= 0 ? line_ : QByteArray());
        }
    }

    int fd_;
    std::function<void(Request*, QByteArray)> done_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray line_;
};

bool LocalInstanceGuard::OtherCopyAnswers(const QString& name)
{
    const QString path = PathOf(name, ".sock");
    if (path.isEmpty() || listenFd_ >= 0)
        return false;
    const int fd = ConnectTo(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void LocalInstanceGuard::ActivateRunningCopy(const QString& name, const QString& windowTitle)
{
    const QString path = PathOf(name, ".sock");
    if (path.isEmpty())
        return;
    const int fd = ConnectTo(path);
    if (fd < 0)
        return;
    QByteArray request = kActivateWord;
    request += '\t';
    request += windowTitle.toUtf8().left(kLongestRequest - 16);
    request += '\n';
    // Only until the request is handed over; the other copy raises its window on its own. The request is far
    // smaller than the socket's buffer, so one write takes it unless the other copy is gone.
    qsizetype sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.constData() + sent, std::size_t(request.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        pollfd wait{fd, POLLOUT, 0};
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        if (::poll(&wait, 1, kConnectMilliseconds) != 1)
            break;
    }
    ::close(fd);
}

void LocalInstanceGuard::ListenForActivation(const QString& name, ActivationHandler onRequest)
{
    onRequest_ = std::move(onRequest);
    const QString path = PathOf(name, ".sock");
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address || listenFd_ >= 0)
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // This copy holds the lock, so a socket file left there belongs to a copy that died.
    ::unlink(address->sun_path);
    // Only this user may connect, whatever the folder allows.
    const mode_t saved = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
    ::umask(saved);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listenFd_ = fd;
    socketPath_ = path;
    listener_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(listener_.get(), &QSocketNotifier::activated, listener_.get(), [this] { Accept(); });
}

void LocalInstanceGuard::Accept()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        requests_.push_back(std::make_unique<Request>(fd, [this](Request* request, QByteArray line) {
            // Dropped once control is back in the event loop: the request is still inside its own handler.
            QTimer::singleShot(0, listener_.get(), [this, request] {
                std::erase_if(requests_, [request](const auto& r) { return r.get() == request; });
            });
            while (line.endsWith('\r'))
                line.chop(1);
            const qsizetype tab = line.indexOf('\t');
            if (tab < 0 || line.left(tab) != kActivateWord)
                return;
            if (onRequest_)
                onRequest_(QString::fromUtf8(line.mid(tab + 1)));
        }));
    }
}

} // namespace vx::platform
