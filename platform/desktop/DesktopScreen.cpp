/*
 * Reports primary-screen metrics through Qt, giving 0, an empty rectangle or empty margins when no
 * GUI application or screen exists. Frame margins come from visible top-level windows, else from
 * the widget style.
 */
#include "DesktopScreen.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace vx::platform {

namespace {
QScreen* Primary()
{
    // qobject_cast yields null for a plain QCoreApplication or none, so primaryScreen is only
    // asked under a GUI application.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}
} // namespace

int DesktopScreen::LogicalDpiX()
{
    QScreen* screen = Primary();
    // Logical DPI may be fractional; lround rounds to nearest, e.g. 96.5 gives 97.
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

QRect DesktopScreen::AvailablePixels()
{
    QScreen* screen = Primary();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins DesktopScreen::WindowFramePixels()
{
    if (!Primary())
        return {};
    QMargins widest;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        const QMargins m = window->frameMargins();
        // Each edge is maxed separately, e.g. (4,30,4,4) and (8,20,8,8) give (8,30,8,8).
        widest = QMargins(std::max(widest.left(), m.left()), std::max(widest.top(), m.top()),
                          std::max(widest.right(), m.right()), std::max(widest.bottom(), m.bottom()));
    }
    // Null means all four edges are zero, as when no shown window is framed yet.
    if (!widest.isNull())
        return widest;
    const QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    if (!style)
        return {};
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

} // namespace vx::platform
