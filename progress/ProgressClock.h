#pragma once
// Time as the progress store sees it: the wall clock that stamps each row, a steady clock that measures how
// long an answer took, and the learner's offset from UTC, which decides where their days begin.
#include <QDateTime>

namespace vx {

class ProgressClock {
public:
    virtual ~ProgressClock() = default;
    virtual QDateTime NowUtc() const = 0;
    // Milliseconds from an arbitrary start; never goes back.
    virtual qint64 SteadyMs() const = 0;
    // Seconds to add to UTC for the learner's local time now.
    virtual int UtcOffsetSeconds() const = 0;
};

} // namespace vx
