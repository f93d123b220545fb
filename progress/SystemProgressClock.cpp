#include "progress/SystemProgressClock.h"

namespace vx {

SystemProgressClock::SystemProgressClock()
{
    steady_.start();
}

QDateTime SystemProgressClock::NowUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

qint64 SystemProgressClock::SteadyMs() const
{
    return steady_.elapsed();
}

QTimeZone SystemProgressClock::TimeZone() const
{
    return QTimeZone::systemTimeZone();
}

} // namespace vx
