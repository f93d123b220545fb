#pragma once
// State of the application shell shared with the windows.

namespace vx {

// True from the end of the splash's set-up until the main window takes over; progress texts go to the splash
// meanwhile.
inline bool SplashActive = false;
// Logical pixels per inch of the display / 96, per axis; set by CheckDisplayDpi.
inline double DpiScaleX = 1.0;
inline double DpiScaleY = 1.0;

} // namespace vx
