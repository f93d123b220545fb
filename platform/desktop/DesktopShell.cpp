#include "DesktopShell.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cctype>

namespace vx::platform {

namespace {

// Only the kinds of address the program shows; a text from an override file cannot start other handlers.
bool IsOpenableScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file") ||
           scheme == QLatin1String("mailto");
}

QUrl UrlOf(const QString& target)
{
    if (LooksLikeFilePath(target))
        return QUrl::fromLocalFile(target);
    return QUrl::fromUserInput(target);
}

// What either way of opening may be given: an address of an allowed kind, a local document only when it
// exists. Empty when the target is refused.
QUrl AllowedUrlOf(const QString& target)
{
    // A leading "-" would read as an option of the opener.
    if (target.isEmpty() || target.startsWith('-'))
        return {};
    const QUrl url = UrlOf(target);
    if (!url.isValid() || !IsOpenableScheme(url))
        return {};
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return {};
    return url;
}

// Enough for the xdg-utils script (about 26 KB); a binary opener is not read to its end.
constexpr qint64 kLongestOpenerScript = 256 * 1024;

QString Opener()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

} // namespace

int DesktopShell::UtilityVersion()
{
    const QString opener = Opener();
    if (opener.isEmpty())
        return 0;
    // Read from the opener's text, not by running it: the check is made at every start, and starting the
    // script (with its desktop probing) would hold the window up. xdg-utils print their version from a line
    // such as `echo "xdg-open 1.1.3"`.
    QFile script(opener);
    if (script.open(QIODevice::ReadOnly)) {
        static constexpr QByteArrayView kVersionLine = "xdg-open ";
        const QByteArray text = script.read(kLongestOpenerScript);
        for (qsizetype at = text.indexOf(kVersionLine); at >= 0; at = text.indexOf(kVersionLine, at + 1)) {
            // The major number: digits, then a dot.
            const qsizetype digits = at + kVersionLine.size();
            qsizetype end = digits;
            while (end < text.size() && end - digits < 8 && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            const int major = text.mid(digits, end - digits).toInt();
            if (end < text.size() && text[end] == '.' && major > 0)
                return major;
        }
    }
    return 1; // present, version not told
}

bool DesktopShell::Browse(const QString& target)
{
    // The desktop services report only that an opener started: a missing document is refused here, so that
    // the learner gets the fallback instead of nothing.
    const QUrl url = AllowedUrlOf(target);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}

bool DesktopShell::Open(const QString& target)
{
    const QUrl url = AllowedUrlOf(target);
    // The opener gets what was checked: a bare name it would take for a file is given as the web address
    // it was judged to be.
    const QString argument = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    const QString opener = Opener();
    if (opener.isEmpty() || url.isEmpty() || argument.startsWith('-'))
        return false;
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener, {argument});
    if (!process->waitForStarted(2000)) {
        delete process;
        return false;
    }
    // The opener ends at once with its verdict, or keeps running with the program it started: that counts
    // as success, and the process is left to finish on its own.
    if (!process->waitForFinished(2000)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

} // namespace vx::platform
