#pragma once
// The FSRS-6 memory model: from a word's memory state, a grade and the time of the answer, its new state and
// when it falls due. Time is handed in as seconds since the epoch, UTC; the model counts it in the learner's
// whole calendar days, which begin at local midnight in the time zone the scheduler is given (daylight-saving
// changes included), as a review offers a word from the start of its due day.
#include "review/FsrsParameters.h"
#include "review/MemoryState.h"
#include "review/Rating.h"

#include <QTimeZone>

#include <optional>

namespace vx::review {

class FsrsScheduler {
public:
    explicit FsrsScheduler(const FsrsParameters& parameters = {}, const QTimeZone& zone = QTimeZone::utc());

    // The state after an answer graded `rating` at `now`. `before` is empty for a word never graded; a stored
    // state that is not a memory (no finite positive stability) also starts afresh. An answer stamped before
    // the last review counts as given on the same day, and the last review never moves back. The word falls
    // due at the time of day of the answer, the interval's number of local calendar days later.
    MemoryState Review(const std::optional<MemoryState>& before, Rating rating, qint64 now) const;

    // The model's chance that the word is recalled at `now`; none for a state that is not a memory.
    double Retrievability(const MemoryState& state, qint64 now) const;
    double Retrievability(double elapsedDays, double stability) const;

    // Days until the chance of recall falls to `retention`, not rounded.
    double IntervalDays(double stability, double retention) const;
    // The interval the schedule keeps: whole days at the desired retention, at least one, at most the maximum.
    int ScheduledDays(double stability) const;

    // Local calendar days from the day of `lastReview` to the day of `now`; none when `now` is earlier.
    qint64 ElapsedDays(qint64 lastReview, qint64 now) const;

    const QTimeZone& Zone() const { return zone_; }

    static constexpr double kMinStability = 0.001;
    static constexpr double kMinInitialStability = 0.1; // a first answer never leaves less
    static constexpr double kMaxStability = 36500.0; // a hundred years
    static constexpr qint64 kSecondsPerDay = 86400;

private:
    double InitialStability(Rating rating) const;
    double InitialDifficulty(Rating rating) const;
    double NextDifficulty(double difficulty, Rating rating) const;
    double SameDayStability(double stability, Rating rating) const;
    double RecallStability(double difficulty, double stability, double retrievability, Rating rating) const;
    double ForgetStability(double difficulty, double stability, double retrievability) const;
    qint64 DueAfter(qint64 lastReview, int days) const;

    FsrsParameters p_;
    QTimeZone zone_;
    double decay_;
    double factor_; // makes the chance of recall 0.9 after `stability` days, whatever the decay
};

} // namespace vx::review
