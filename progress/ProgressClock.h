#pragma once
// Time as the progress store sees it: the wall clock that stamps each row, a steady clock that measures how
// long an answer took, and the learner's time zone, which decides where their days begin.
#include <QDateTime>
#include <QTimeZone>

namespace vx {

class ProgressClock {
public:
    virtual ~ProgressClock() = default;
    virtual QDateTime NowUtc() const = 0;
    // Milliseconds from an arbitrary start; never goes back.
    virtual qint64 SteadyMs() const = 0;
    // The learner's time zone: their days start at its midnight, daylight-saving changes included.
    virtual QTimeZone TimeZone() const = 0;

    // Seconds to add to UTC for the learner's local time now.
    int UtcOffsetSeconds() const { return TimeZone().offsetFromUtc(NowUtc()); }
    // The time now in the learner's zone.
    QDateTime NowLocal() const
    {
        const QTimeZone zone = TimeZone();
        return zone.isValid() ? NowUtc().toTimeZone(zone) : NowUtc();
    }
};

} // namespace vx
