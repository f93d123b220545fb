#include "DesktopSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx::platform {

namespace {

constexpr qint64 kLargestFile = 64 * 1024 * 1024; // a bigger file is not ours
const QByteArray kHeader = "# Voxtera settings: [key] and name=value, percent-encoded Windows-1251 bytes.\n";

QByteArray Encode(const QByteArray& bytes)
{
    return bytes.toPercentEncoding();
}

bool IsUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Strict: only what Encode writes, so that a damaged line is noticed rather than half read.
std::optional<QByteArray> Decode(QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size())
                return std::nullopt;
            if (!std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return std::nullopt;
            i += 2;
        } else if (!IsUnreserved(text[i])) {
            return std::nullopt;
        }
    }
    return QByteArray::fromPercentEncoding(text.toByteArray());
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Creates missing folders with owner-only access, as the XDG rules ask.
bool MakeFolders(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !MakeFolders(parent))
        return false;
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST;
}

// The file the name stands for: a link (kept by a dotfile manager, say) is followed, so the link survives.
QString Target(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return path;
}

QByteArray TempPrefix(const QString& filePath)
{
    const QFileInfo info(filePath);
    return QFile::encodeName(info.path() + "/." + info.fileName() + ".");
}

bool ReplaceAtomically(const QString& filePath, const QByteArray& content)
{
    const QString path = Target(filePath);
    const QString folder = QFileInfo(path).path();
    if (!MakeFolders(folder))
        return false;
    QByteArray name = TempPrefix(path) + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(name.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(name.constData());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk.
    return SyncFolder(QFile::encodeName(folder));
}

// Temporary files left by a run that was killed mid-write.
void RemoveLeftovers(const QString& filePath)
{
    const QString path = Target(filePath);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    const QByteArray prefix = "." + QFile::encodeName(QFileInfo(path).fileName()) + ".";
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() == prefix.size() + 6 && name.startsWith(prefix))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

DesktopSettings::DesktopSettings() : filePath_(DefaultFilePath()) { }

DesktopSettings::DesktopSettings(const QString& filePath) : filePath_(filePath) { }

QString DesktopSettings::DefaultFilePath()
{
    // XDG: a relative XDG_CONFIG_HOME is invalid and ignored.
    QString base = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!QDir::isAbsolutePath(base)) {
        const QString home = QFile::decodeName(qgetenv("HOME"));
        if (!QDir::isAbsolutePath(home))
            return {};
        base = home + "/.config";
    }
    return base + "/voxtera/settings.ini";
}

std::optional<QByteArray> DesktopSettings::Read(const QString& keyPath, const QString& valueName)
{
    LoadOnce();
    const auto key = values_.constFind(keyPath.toUtf8());
    if (key == values_.cend())
        return std::nullopt;
    const auto value = key->constFind(valueName.toUtf8());
    if (value == key->cend())
        return std::nullopt;
    return *value;
}

bool DesktopSettings::Write(const QString& keyPath, const QString& valueName, const QByteArray& value, bool)
{
    // Every write is synced to disk, so `flush` asks for nothing more here.
    LoadOnce();
    values_[keyPath.toUtf8()][valueName.toUtf8()] = value;
    if (filePath_.isEmpty())
        return false;
    return ReplaceAtomically(filePath_, Serialize(values_));
}

void DesktopSettings::LoadOnce()
{
    if (loaded_)
        return;
    loaded_ = true;
    if (filePath_.isEmpty())
        return;
    RemoveLeftovers(filePath_);
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Only what the file holds: a read of the limit would ask for the limit's memory first.
    const qint64 size = file.size();
    if (size > kLargestFile)
        return;
    const QByteArray text = file.read(size);
    if (auto parsed = Parse(text))
        values_ = std::move(*parsed);
}

QByteArray DesktopSettings::Serialize(const Values& values)
{
    QByteArray out = kHeader;
    for (auto key = values.cbegin(); key != values.cend(); ++key) {
        out += '[' + Encode(key.key()) + "]\n";
        for (auto value = key->cbegin(); value != key->cend(); ++value)
            out += Encode(value.key()) + '=' + Encode(value.value()) + '\n';
    }
    return out;
}

std::optional<DesktopSettings::Values> DesktopSettings::Parse(const QByteArray& text)
{
    Values values;
    // A file cut short loses its last line end: that is damage, not a shorter value.
    if (!text.isEmpty() && !text.endsWith('\n'))
        return std::nullopt;
    QByteArray key;
    bool inKey = false;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf('\n', start);
        QByteArrayView line(text.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']') || line.size() < 2)
                return std::nullopt;
            const auto decoded = Decode(line.sliced(1, line.size() - 2));
            if (!decoded)
                return std::nullopt;
            key = *decoded;
            inKey = true;
            values[key];
            continue;
        }
        // An empty name is the key's default value: "=value" is a line of ours.
        const qsizetype equals = line.indexOf('=');
        if (!inKey || equals < 0)
            return std::nullopt;
        const auto name = Decode(line.first(equals));
        const auto value = Decode(line.sliced(equals + 1));
        if (!name || !value)
            return std::nullopt;
        values[key][*name] = *value;
    }
    return values;
}

} // namespace vx::platform
