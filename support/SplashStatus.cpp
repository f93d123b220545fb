/*
 * Keeps two process-wide callbacks in function-local statics, one showing a status text and one
 * hiding the splash; each public call forwards only while its callback is set, so calls otherwise
 * do nothing.
 */
#include "SplashStatus.h"

namespace vx {

namespace {
SplashStatusHandler& Handler()
{
    static SplashStatusHandler handler;
    return handler;
}
std::function<void()>& HideHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void SetSplashHideHandler(std::function<void()> handler)
{
    HideHandler() = std::move(handler);
}

void HideSplash()
{
    if (HideHandler())
        HideHandler()();
}

void SetSplashStatusHandler(SplashStatusHandler handler)
{
    Handler() = std::move(handler);
}

void SplashStatus(const QString& text)
{
    if (Handler())
        Handler()(text);
}

} // namespace vx
