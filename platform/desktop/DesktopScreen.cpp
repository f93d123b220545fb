#include "DesktopScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace vx::platform {

namespace {
QScreen* Primary()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}
} // namespace

int DesktopScreen::LogicalDpiX()
{
    QScreen* screen = Primary();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 0;
}

int DesktopScreen::LogicalDpiY()
{
    QScreen* screen = Primary();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 0;
}

int DesktopScreen::WidthPixels()
{
    QScreen* screen = Primary();
    return screen ? screen->geometry().width() : 0;
}

int DesktopScreen::HeightPixels()
{
    QScreen* screen = Primary();
    return screen ? screen->geometry().height() : 0;
}

int DesktopScreen::ColourDepth()
{
    QScreen* screen = Primary();
    return screen ? screen->depth() : 0;
}

} // namespace vx::platform
