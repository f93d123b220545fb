#include "DisplayProbe.h"

#include <xcb/xcb.h>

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
    // The bare protocol connection: Xlib's would also read the locale and keyboard tables, for nothing.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

} // namespace vx::platform
