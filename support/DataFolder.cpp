/*
 * Turns the executable's folder and a relative path into one cleaned data-folder path, finds the
 * learner's folder under the generic data location, and picks the folder that files written on
 * request go to.
 */
#include "DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vx {

QString DataFolderOf(const QString& executableFolder, const QString& relative)
{
    if (executableFolder.isEmpty())
        return {};
    // An empty `relative` keeps the executable folder itself; QDir::filePath returns an absolute
    // `relative` unchanged.
    const QString joined = relative.isEmpty() ? executableFolder : QDir(executableFolder).filePath(relative);
    QString clean = QDir::cleanPath(joined);
    // Qt keeps ".." above the root ("/../share"); the system takes it as the root itself.
    while (clean.startsWith(QLatin1String("/..")) && (clean.size() == 3 || clean.at(3) == u'/'))
        clean = clean.size() == 3 ? QStringLiteral("/") : clean.mid(3);
    return clean;
}

QString LearnerDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/voxtera");
}

QString WritableFolderFor(const QString& dataFolder, const QString& learnerFolder)
{
    const QFileInfo folder(dataFolder);
    return !dataFolder.isEmpty() && folder.isDir() && folder.isWritable() ? dataFolder : learnerFolder;
}

} // namespace vx
