#pragma once
// The progress clock of the running program: the system's time and time zone.
#include "progress/ProgressClock.h"

#include <QElapsedTimer>

namespace vx {

class SystemProgressClock : public ProgressClock {
public:
    SystemProgressClock();
    QDateTime NowUtc() const override;
    qint64 SteadyMs() const override;
    QTimeZone TimeZone() const override;

private:
    QElapsedTimer steady_;
};

} // namespace vx
