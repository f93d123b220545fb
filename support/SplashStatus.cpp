#include "SplashStatus.h"

namespace vx {

namespace {
SplashStatusHandler& Handler()
{
    static SplashStatusHandler handler;
    return handler;
}
} // namespace

void SetSplashStatusHandler(SplashStatusHandler handler)
{
    Handler() = std::move(handler);
}

void SplashStatus(Msg code, const QString& text)
{
    if (Handler())
        Handler()(code, text);
}

} // namespace vx
