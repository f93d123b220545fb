#pragma once

namespace vx::platform {

// Whether the windowing system can be reached before Qt is started (Qt aborts without one): a platform plugin
// chosen through QT_QPA_PLATFORM other than xcb, a Wayland display, or an X display that accepts a connection.
bool DisplayReachable();

} // namespace vx::platform
