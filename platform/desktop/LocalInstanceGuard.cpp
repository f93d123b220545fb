#include "LocalInstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

LocalInstanceGuard::LocalInstanceGuard(const QString& folder) : folder_(folder) { }

LocalInstanceGuard::~LocalInstanceGuard()
{
    if (server_)
        server_->close();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString LocalInstanceGuard::Folder()
{
    if (folder_.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
            folder_ = runtime;
        else
            folder_ = QStringLiteral("/tmp/voxtera-%1").arg(getuid());
    }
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
    if (lockFd_ >= 0)
        return true;
    const QString path = PathOf(name, ".lock");
    // Without a safe place for the lock the guard cannot work; the copy runs unguarded rather than not at all.
    if (path.isEmpty()) {
        WarnUnguarded(QStringLiteral("no private folder for it (%1)").arg(folder_));
        return true;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        WarnUnguarded(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    lockFd_ = fd; // kept until the process ends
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

bool LocalInstanceGuard::OtherCopyAnswers(const QString& name)
{
    const QString path = PathOf(name, ".sock");
    if (path.isEmpty() || (server_ && server_->isListening()))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    const bool answered = socket.waitForConnected(kConnectMilliseconds);
    socket.abort();
    return answered;
}

void LocalInstanceGuard::ActivateRunningCopy(const QString& name, const QString& windowTitle)
{
    const QString path = PathOf(name, ".sock");
    if (path.isEmpty())
        return;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMilliseconds))
        return;
    QByteArray request = kActivateWord;
    request += '\t';
    request += windowTitle.toUtf8().left(kLongestRequest - 16);
    request += '\n';
    socket.write(request);
    // Only until the request is handed over; the other copy raises its window on its own.
    socket.waitForBytesWritten(kConnectMilliseconds);
    socket.disconnectFromServer();
}

void LocalInstanceGuard::ListenForActivation(const QString& name, ActivationHandler onRequest)
{
    onRequest_ = std::move(onRequest);
    const QString path = PathOf(name, ".sock");
    if (path.isEmpty())
        return;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // This copy holds the lock, so a socket file left there belongs to a copy that died.
    QLocalServer::removeServer(path);
    if (!server_->listen(path))
        return;
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kLongestRequest)
                        socket->abort();
                    return;
                }
                QByteArray line = socket->readLine(kLongestRequest);
                while (line.endsWith('\n') || line.endsWith('\r'))
                    line.chop(1);
                socket->disconnectFromServer();
                const qsizetype tab = line.indexOf('\t');
                if (tab < 0 || line.left(tab) != kActivateWord)
                    return;
                if (onRequest_)
                    onRequest_(QString::fromUtf8(line.mid(tab + 1)));
            });
        }
    });
}

} // namespace vx::platform
