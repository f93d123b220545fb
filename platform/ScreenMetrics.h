#pragma once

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
};

} // namespace vx::platform
