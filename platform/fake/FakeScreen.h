#pragma once
#include "platform/ScreenMetrics.h"

namespace vx::platform {

class FakeScreen : public ScreenMetrics {
public:
    int LogicalDpiX() override { return dpiX; }
    int LogicalDpiY() override { return dpiY; }
    int WidthPixels() override { return width; }
    int HeightPixels() override { return height; }
    int ColourDepth() override { return depth; }
    QRect AvailablePixels() override { return available.isNull() ? QRect(0, 0, width, height) : available; }
    QMargins WindowFramePixels() override { return frame; }
    int dpiX = 96;
    int dpiY = 96;
    int width = 1280;
    int height = 1024;
    int depth = 24;
    // The work area; a null rectangle stands for the whole screen.
    QRect available;
    // Title bar and borders around a window's client area.
    QMargins frame;
};

} // namespace vx::platform
