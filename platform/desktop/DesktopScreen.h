#pragma once
#include "platform/ScreenMetrics.h"

namespace vx::platform {

// The primary screen as Qt sees it (needs a QGuiApplication); 0 for everything when there is no screen.
class DesktopScreen : public ScreenMetrics {
public:
    int LogicalDpiX() override;
    int LogicalDpiY() override;
    int WidthPixels() override;
    int HeightPixels() override;
    int ColourDepth() override;
    QRect AvailablePixels() override;
    // A frame is known only once the window manager has framed a window: the widest of the windows shown,
    // else the style's title bar and borders.
    QMargins WindowFramePixels() override;
};

} // namespace vx::platform
