#pragma once
// Runs a step once a window has first been painted on the screen: the paint and its flush are done before
// the step runs. For what should follow the window's appearance rather than delay it (a dialog over it, a
// log line that times the start).
#include <functional>

class QWidget;

namespace vx {

// `then` runs once, from the event loop, after the first paint of `window` while it is exposed; never when
// the window is destroyed first. The widget is watched, not its native window, which may be made anew.
void AfterFirstPaint(QWidget* window, std::function<void()> then);

} // namespace vx
