#pragma once
// Progress texts on the start-up splash. The core reports through this hook; the window layer installs
// the handler while the splash is up and removes it when the splash goes.
#include "text/CatalogCodes.h"

#include <QString>
#include <functional>

namespace vx {

using SplashStatusHandler = std::function<void(Msg code, const QString& text)>;

void SetSplashStatusHandler(SplashStatusHandler handler);
// Shows message `code` with `text` as %1 on the splash while it is up; does nothing otherwise.
void SplashStatus(Msg code, const QString& text = QString());

// Hides the splash while it is up, so that a message box is not covered by it; does nothing otherwise.
void SetSplashHideHandler(std::function<void()> handler);
void HideSplash();

} // namespace vx
