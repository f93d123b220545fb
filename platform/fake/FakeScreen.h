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
    int dpiX = 96;
    int dpiY = 96;
    int width = 1280;
    int height = 1024;
    int depth = 24;
};

} // namespace vx::platform
