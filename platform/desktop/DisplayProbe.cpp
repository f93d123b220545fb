#include "DisplayProbe.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace vx::platform {

namespace {
bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

bool DisplayReachable()
{
    const char* plugin = std::getenv("QT_QPA_PLATFORM");
    const bool wantsX = plugin && std::strncmp(plugin, "xcb", 3) == 0;
    if (plugin && *plugin && !wantsX)
        return true;
    if (!wantsX && Set("WAYLAND_DISPLAY"))
        return true;
    if (!Set("DISPLAY"))
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace vx::platform
