#include "review/FsrsScheduler.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::review {

namespace {

double Grade(Rating rating)
{
    return static_cast<double>(static_cast<int>(rating));
}

double ClampStability(double s)
{
    return std::clamp(s, FsrsScheduler::kMinStability, FsrsScheduler::kMaxStability);
}

double ClampDifficulty(double d)
{
    return std::clamp(d, 1.0, 10.0);
}

bool IsMemory(const MemoryState& s)
{
    return std::isfinite(s.stability) && s.stability > 0 && std::isfinite(s.difficulty);
}

// A due time never wraps around, whatever time a broken store hands in.
qint64 AddDays(qint64 time, int days)
{
    const qint64 span = qint64(days) * FsrsScheduler::kSecondsPerDay;
    return time > std::numeric_limits<qint64>::max() - span ? std::numeric_limits<qint64>::max() : time + span;
}

// Times a calendar can place: some thousands of years either side of now. A broken store's times beyond them
// are counted in plain 24-hour days.
constexpr qint64 kCalendarLimit = qint64(1) << 40;

bool OnCalendar(qint64 time)
{
    return time > -kCalendarLimit && time < kCalendarLimit;
}

} // namespace

FsrsScheduler::FsrsScheduler(const FsrsParameters& parameters, const QTimeZone& zone)
    : p_(parameters),
      zone_(zone.isValid() ? zone : QTimeZone::utc()),
      decay_(-parameters.w[20]),
      factor_(std::pow(0.9, 1.0 / decay_) - 1.0)
{
}

MemoryState FsrsScheduler::Review(const std::optional<MemoryState>& before, Rating rating, qint64 now) const
{
    MemoryState next;
    if (!before || !IsMemory(*before)) {
        next.stability = InitialStability(rating);
        next.difficulty = InitialDifficulty(rating);
        next.lastReview = now;
    } else {
        const double s = ClampStability(before->stability);
        const double d = ClampDifficulty(before->difficulty);
        const qint64 days = ElapsedDays(before->lastReview, now);
        if (days < 1) {
            next.stability = SameDayStability(s, rating);
        } else {
            const double r = Retrievability(double(days), s);
            next.stability = rating == Rating::Again ? ForgetStability(d, s, r) : RecallStability(d, s, r, rating);
        }
        next.stability = ClampStability(next.stability);
        next.difficulty = NextDifficulty(d, rating);
        next.lastReview = std::max(before->lastReview, now);
    }
    next.due = DueAfter(next.lastReview, ScheduledDays(next.stability));
    return next;
}

double FsrsScheduler::Retrievability(const MemoryState& state, qint64 now) const
{
    if (!IsMemory(state))
        return 0.0; // nothing known of it: as good as forgotten
    return Retrievability(double(ElapsedDays(state.lastReview, now)), ClampStability(state.stability));
}

double FsrsScheduler::Retrievability(double elapsedDays, double stability) const
{
    return std::pow(1.0 + factor_ * elapsedDays / stability, decay_);
}

double FsrsScheduler::IntervalDays(double stability, double retention) const
{
    return stability / factor_ * (std::pow(retention, 1.0 / decay_) - 1.0);
}

int FsrsScheduler::ScheduledDays(double stability) const
{
    const double days = std::round(IntervalDays(stability, p_.desiredRetention));
    if (!(days >= 1.0))
        return 1;
    return int(std::min(days, double(std::max(1, p_.maximumIntervalDays))));
}

qint64 FsrsScheduler::ElapsedDays(qint64 lastReview, qint64 now) const
{
    if (now <= lastReview)
        return 0;
    if (OnCalendar(lastReview) && OnCalendar(now)) {
        const QDate from = QDateTime::fromSecsSinceEpoch(lastReview, zone_).date();
        const QDate to = QDateTime::fromSecsSinceEpoch(now, zone_).date();
        if (from.isValid() && to.isValid())
            return std::max<qint64>(0, from.daysTo(to));
    }
    // The difference of two times far apart, one before 1970, would not fit.
    if (lastReview < 0 && now > std::numeric_limits<qint64>::max() + lastReview)
        return std::numeric_limits<qint64>::max() / kSecondsPerDay;
    return (now - lastReview) / kSecondsPerDay;
}

qint64 FsrsScheduler::DueAfter(qint64 lastReview, int days) const
{
    if (OnCalendar(lastReview)) {
        // The same local time of day, `days` calendar days on: a day of 23 or 25 hours counts as one.
        const QDateTime due = QDateTime::fromSecsSinceEpoch(lastReview, zone_).addDays(days);
        if (due.isValid())
            return std::max(due.toSecsSinceEpoch(), lastReview + 1);
    }
    return AddDays(lastReview, days);
}

double FsrsScheduler::InitialStability(Rating rating) const
{
    return std::clamp(p_.w[static_cast<int>(rating) - 1], kMinInitialStability, kMaxStability);
}

double FsrsScheduler::InitialDifficulty(Rating rating) const
{
    return ClampDifficulty(p_.w[4] - std::exp(p_.w[5] * (Grade(rating) - 1.0)) + 1.0);
}

double FsrsScheduler::NextDifficulty(double difficulty, Rating rating) const
{
    // The step shrinks linearly as the difficulty nears 10, then a little of it reverts to the first
    // difficulty of an Easy word (unclamped), so that no word stays at the top for good.
    const double step = -p_.w[6] * (Grade(rating) - 3.0);
    const double damped = difficulty + step * (10.0 - difficulty) / 9.0;
    const double easyStart = p_.w[4] - std::exp(p_.w[5] * 3.0) + 1.0;
    return ClampDifficulty(p_.w[7] * easyStart + (1.0 - p_.w[7]) * damped);
}

double FsrsScheduler::SameDayStability(double stability, Rating rating) const
{
    // Only a lapse lowers the stability on the day of the last answer: a right answer, late or not, never
    // takes away what that day's earlier answers gave.
    double increase = std::exp(p_.w[17] * (Grade(rating) - 3.0 + p_.w[18])) * std::pow(stability, -p_.w[19]);
    if (rating != Rating::Again)
        increase = std::max(increase, 1.0);
    return stability * increase;
}

double FsrsScheduler::RecallStability(double difficulty, double stability, double retrievability, Rating rating) const
{
    const double hardPenalty = rating == Rating::Hard ? p_.w[15] : 1.0;
    const double easyBonus = rating == Rating::Easy ? p_.w[16] : 1.0;
    return stability * (1.0 + std::exp(p_.w[8]) * (11.0 - difficulty) * std::pow(stability, -p_.w[9]) *
                                  (std::exp((1.0 - retrievability) * p_.w[10]) - 1.0) * hardPenalty * easyBonus);
}

double FsrsScheduler::ForgetStability(double difficulty, double stability, double retrievability) const
{
    const double longTerm = p_.w[11] * std::pow(difficulty, -p_.w[12]) * (std::pow(stability + 1.0, p_.w[13]) - 1.0) *
                            std::exp((1.0 - retrievability) * p_.w[14]);
    // Never above what a same-day lapse would leave.
    const double sameDay = stability / std::exp(p_.w[17] * p_.w[18]);
    return std::min(longTerm, sameDay);
}

} // namespace vx::review
