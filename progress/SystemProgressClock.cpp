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
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // Without a time-zone database, the offset the system gives now.
    return zone.isValid() ? zone : QTimeZone(QDateTime::currentDateTime().offsetFromUtc());
}

} // namespace vx
