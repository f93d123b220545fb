#pragma once
#include <QMargins>
#include <QRect>

namespace vx::platform {

// The primary screen. Pixels per inch are logical; 0 when the system cannot say.
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual int LogicalDpiX() = 0;
    virtual int LogicalDpiY() = 0;
    virtual int WidthPixels() = 0;
    virtual int HeightPixels() = 0;
    virtual int ColourDepth() = 0;
    // The work area: the screen less the desktop's panels, in screen pixels.
    virtual QRect AvailablePixels() = 0;
    // What the desktop puts around a window's client area (title bar and borders), in pixels.
    virtual QMargins WindowFramePixels() = 0;
};

} // namespace vx::platform
