/*
 * Holds the program folder in a function-local static that start-up sets.
 */
#include "Globals.h"

namespace vx {

namespace {
QString& Folder()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    return Folder();
}

void SetProgramFolder(const QString& folder)
{
    QString f = folder;
    // Trailing slashes go, but a lone "/" stays: "/usr/share//" becomes "/usr/share".
    while (f.size() > 1 && f.endsWith('/'))
        f.chop(1);
    Folder() = f;
}

} // namespace vx
