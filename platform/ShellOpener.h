#pragma once
#include <QFileInfo>
#include <QString>

namespace vx::platform {

// Opening documents and web addresses for the learner. Targets are passed as data, never through a
// command line that a shell would read.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // Major version of the desktop's opener; 0 when there is none.
    virtual int UtilityVersion() = 0;
    // Shows a web address in the default browser, or a document with its associated program. False when
    // that failed.
    virtual bool Browse(const QString& target) = 0;
    // Asks the desktop's opener to open the target. False when that failed.
    virtual bool Open(const QString& target) = 0;
};

// A target is a file path rather than a web address when it holds a backslash (a Windows path), begins
// with "/" (an absolute path here) or names an existing file.
inline bool LooksLikeFilePath(const QString& target)
{
    if (target.contains('\\') || target.startsWith('/'))
        return true;
    return !target.isEmpty() && !target.contains(QLatin1String("://")) && QFileInfo(target).isFile();
}

} // namespace vx::platform
