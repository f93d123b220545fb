#pragma once
// Progress texts on the start-up splash. The core reports through this hook; the window layer installs
// the handler while the splash is up and removes it when the splash goes.
#include <QString>
#include <functional>

namespace vx {

using SplashStatusHandler = std::function<void(const QString& text)>;

void SetSplashStatusHandler(SplashStatusHandler handler);
// Shows `text` (a catalog message, e.g. texts::StatusUnit()) on the splash while it is up; does nothing otherwise.
void SplashStatus(const QString& text);

// Hides the splash while it is up, so that a message box is not covered by it; does nothing otherwise.
void SetSplashHideHandler(std::function<void()> handler);
void HideSplash();

} // namespace vx
