#include "app/Program.h"

#include "platform/desktop/DesktopPlatform.h"
#include "support/Globals.h"

#include <QApplication>
#include <QLabel>
#include <cstdio>
#include <cstdlib>

namespace vx {

namespace {
// Qt aborts without a display; say what to do instead.
bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
} // namespace

int RunProgram(int argc, char** argv)
{
    if (!HasDisplay()) {
        std::fputs("Voxtera is a desktop program and needs a display, but none was found (DISPLAY is not set).\n"
                   "Start it from a desktop session, or under a virtual display:\n"
                   "  Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp -noreset &\n"
                   "  DISPLAY=:99 ./voxtera\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    platform::DesktopPlatform desktop;
    SetProgramFolder(QCoreApplication::applicationDirPath());

    QLabel placeholder(QStringLiteral("Voxtera"));
    placeholder.setWindowTitle(QStringLiteral(" Voxtera"));
    placeholder.resize(640, 400);
    placeholder.setAlignment(Qt::AlignCenter);
    placeholder.show();
    return app.exec();
}

} // namespace vx
