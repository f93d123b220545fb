#pragma once
// A progress clock that moves only when told: tests and generated histories set the time they need, and the
// learner's time zone, a fixed offset from UTC or a zone with daylight saving.
#include "progress/ProgressClock.h"

namespace vx {

class FakeProgressClock : public ProgressClock {
public:
    explicit FakeProgressClock(QDateTime nowUtc = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC),
                               int utcOffsetSeconds = 0)
        : FakeProgressClock(std::move(nowUtc), QTimeZone(utcOffsetSeconds))
    {
    }
    FakeProgressClock(QDateTime nowUtc, QTimeZone zone) : now_(std::move(nowUtc)), zone_(std::move(zone)) { }

    QDateTime NowUtc() const override { return now_; }
    qint64 SteadyMs() const override { return steady_; }
    QTimeZone TimeZone() const override { return zone_; }

    void Advance(qint64 ms)
    {
        now_ = now_.addMSecs(ms);
        steady_ += ms;
    }
    void Set(const QDateTime& nowUtc) { now_ = nowUtc; }

private:
    QDateTime now_;
    qint64 steady_ = 0;
    QTimeZone zone_;
};

} // namespace vx
