/*
 * Logs each box to stderr on one line, with line breaks turned to spaces, and returns the style's
 * default answer.
 */
#include "app/LoggedMessageBox.h"

#include <cstdio>

namespace vx {

int LoggedMessageBox::Show(const QString& text, const QString&, int style)
{
    QString oneLine = text;
    oneLine.replace('\r', ' ').replace('\n', ' ');
    std::fprintf(stderr, "message box %d: %s\n", style, oneLine.toUtf8().constData());
    std::fflush(stderr);
    return platform::DefaultAnswer(style);
}

} // namespace vx
