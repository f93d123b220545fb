#pragma once
// A progress clock that moves only when told: tests and generated histories set the time they need.
#include "progress/ProgressClock.h"

namespace vx {

class FakeProgressClock : public ProgressClock {
public:
    explicit FakeProgressClock(QDateTime nowUtc = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC),
                               int utcOffsetSeconds = 0)
        : now_(std::move(nowUtc)), offset_(utcOffsetSeconds)
    {
    }

    QDateTime NowUtc() const override { return now_; }
    qint64 SteadyMs() const override { return steady_; }
    int UtcOffsetSeconds() const override { return offset_; }

    void Advance(qint64 ms)
    {
        now_ = now_.addMSecs(ms);
        steady_ += ms;
    }
    void Set(const QDateTime& nowUtc) { now_ = nowUtc; }

private:
    QDateTime now_;
    qint64 steady_ = 0;
    int offset_ = 0;
};

} // namespace vx
