#pragma once
// State of the application shell shared with the windows.

namespace vx {

// True from the end of the splash's set-up until the main window takes over; progress texts go to the splash
// meanwhile.
inline bool SplashActive = false;

} // namespace vx
