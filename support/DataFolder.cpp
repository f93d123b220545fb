#include "DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vx {

QString DataFolderOf(const QString& executableFolder, const QString& relative)
{
    if (executableFolder.isEmpty())
        return {};
    const QString joined = relative.isEmpty() ? executableFolder : QDir(executableFolder).filePath(relative);
    return QDir::cleanPath(joined);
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
