/*
 * Tests FsrsScheduler against published reference values, its expected properties and broken
 * input. Most tests start from no state, feed Review a chain of ratings at chosen times, and check
 * the resulting stability, difficulty, lastReview and due. The published values cover stability,
 * difficulty, intervals for each target retention, and the recall curve. The properties are that
 * Good never shrinks an interval, Again lowers stability, and values stay within bounds. Elapsed
 * days are counted on local calendar dates in a given time zone. Broken stored states must still
 * give a finite state that falls due later.
 */
#include "review/FsrsScheduler.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <limits>
#include <vector>

namespace vx::review {
namespace {

constexpr qint64 kDay = FsrsScheduler::kSecondsPerDay;
constexpr qint64 kStart = 1669725000; // 2022-11-29 12:30 UTC

// Equal to three significant digits.
void ExpectThreeDigits(double actual, double expected, const char* what)
{
    // The tolerance is 0.05% of the expected size: 53.62691 may be off by about 0.027.
    EXPECT_NEAR(actual, expected, std::abs(expected) * 5e-4) << what;
}

FsrsParameters ShortTermFrozen()
{
    FsrsParameters p;
    // With weights 17 to 19 at zero, the same-day step of kAgainThenGood ends at a lower stability
    // and interval (53.335 and 53 days, against 53.627 and 54), and difficulty is unchanged.
    p.w[17] = p.w[18] = p.w[19] = 0;
    return p;
}

// The earlier 19-weight set of the algorithm's authors' tests, read as FSRS-6 reads it: no stability
// dependence on same-day reviews (w19 = 0) and the fixed decay of that version (w20 = 0.5).
FsrsParameters NineteenWeights()
{
    FsrsParameters p;
    p.w = {0.6845422,    1.6790825,  4.7349424, 10.042885,  7.4410233,   0.64219797, 1.071918,
           0.0025195254, 1.432437,   0.1544,    0.8692766,  2.0696752,   0.0953,     0.2975,
           2.4691248,    0.19542035, 3.201072,  0.18046261, 0.121442534, 0.0,        0.5};
    return p;
}

// One answer, given daysAfterPrevious whole days after the one before it, or after kStart for the
// first.
struct Step {
    Rating rating;
    qint64 daysAfterPrevious;
};

struct ReferenceCase {
    const char* name;
    FsrsParameters parameters;
    std::vector<Step> steps;
    double stability;
    double difficulty;
    int interval; // whole days at retention 0.9
    std::optional<MemoryState> start = {}; // reviewed at kStart; none for a new word
};

class ReferenceCases : public ::testing::TestWithParam<ReferenceCase> { };

// The algorithm authors' published reference values.
TEST_P(ReferenceCases, MatchThePublishedValues)
{
    const ReferenceCase& c = GetParam();
    // Built from the parameters alone, with no time zone passed in.
    const FsrsScheduler scheduler(c.parameters);
    std::optional<MemoryState> state = c.start;
    qint64 now = kStart;
    for (const Step& s : c.steps) {
        // Gaps add up from kStart, so a gap of zero is the same second as the previous answer.
        now += s.daysAfterPrevious * kDay;
        state = scheduler.Review(state, s.rating, now);
    }
    ASSERT_TRUE(state);
    ExpectThreeDigits(state->stability, c.stability, "stability");
    ExpectThreeDigits(state->difficulty, c.difficulty, "difficulty");
    EXPECT_EQ(scheduler.ScheduledDays(state->stability), c.interval);
    // Due is expected exactly interval × kDay seconds after the last answer, with no shift in the
    // time of day.
    EXPECT_EQ(state->due, now + c.interval * kDay);
}

// The Good with zero days right after Again is a same-day repeat; the later gaps add up to 33
// days.
const std::vector<Step> kAgainThenGood = {{Rating::Again, 0}, {Rating::Good, 0}, {Rating::Good, 1},
                                          {Rating::Good, 3},  {Rating::Good, 8}, {Rating::Good, 21}};

// Again, then Good after 1, 3 and 8 days, then `last` after 21 days.
std::vector<Step> Then(Rating last)
{
    // Unlike kAgainThenGood, this has no same-day repeat.
    return {{Rating::Again, 0}, {Rating::Good, 1}, {Rating::Good, 3}, {Rating::Good, 8}, {last, 21}};
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReferenceCases,
    ::testing::Values(
        ReferenceCase{"DefaultAgainThenGoodWithSameDay", {}, kAgainThenGood, 53.62691, 6.3574867, 54},
        ReferenceCase{"ShortTermFrozen", ShortTermFrozen(), kAgainThenGood, 53.335106, 6.3574867, 53},
        ReferenceCase{"AgainAfterThreeWeeks", NineteenWeights(), Then(Rating::Again), 2.9691455, 8.000659, 3},
        ReferenceCase{"HardAfterThreeWeeks", NineteenWeights(), Then(Rating::Hard), 17.091452, 7.6913934, 17},
        ReferenceCase{"GoodAfterThreeWeeks", NineteenWeights(), Then(Rating::Good), 31.722992, 7.382128, 32},
        ReferenceCase{"EasyAfterThreeWeeks", NineteenWeights(), Then(Rating::Easy), 71.7502, 7.0728626, 72},
        ReferenceCase{"GoodFromAKnownState",
                      NineteenWeights(),
                      {{Rating::Good, 21}},
                      40.87456,
                      6.9913807,
                      41,
                      MemoryState{20.925528, 7.005062, kStart, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// The authors' interval sequence for Good six times, Again twice, Good five times, each answered when due.
// Their reference holds a word on steps of minutes after its first answer and after a lapse (the zeros);
// those answers come 10 minutes apart here, and only the day intervals are compared.
TEST(FsrsScheduler, IntervalsFollowThePublishedSequence)
{
    const std::vector<Rating> ratings = {Rating::Good, Rating::Good,  Rating::Good,  Rating::Good, Rating::Good,
                                         Rating::Good, Rating::Again, Rating::Again, Rating::Good, Rating::Good,
                                         Rating::Good, Rating::Good,  Rating::Good};
    // Each zero marks an answer held on a minute step. The test itself writes those zeros in place
    // of the scheduler's interval.
    const std::vector<int> expected = {0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12, 21};
    const FsrsScheduler scheduler;
    std::optional<MemoryState> state;
    qint64 now = kStart;
    std::vector<int> intervals;
    for (Rating r : ratings) {
        state = scheduler.Review(state, r, now);
        const int days = scheduler.ScheduledDays(state->stability);
        // The first answer and each Again count as held on a step. They are recorded as 0 and
        // followed by a 10-minute wait, and every other answer waits its whole interval, so it
        // comes exactly when due.
        const bool heldOnAStep = intervals.empty() || r == Rating::Again;
        intervals.push_back(heldOnAStep ? 0 : days);
        now += heldOnAStep ? 600 : days * kDay;
    }
    EXPECT_EQ(intervals, expected);
}

TEST(FsrsScheduler, IntervalForEachRetentionMatchesThePublishedTable)
{
    const FsrsScheduler scheduler;
    // Entry i-1 is for retention i/10. With stability 1, retention 0.9 gives 1 day and 0.1 gives
    // about 3.1 million days.
    const std::vector<double> expected = {3116766, 34793, 2508, 387, 90, 27, 9, 3, 1, 1};
    for (int i = 1; i <= 10; ++i) {
        // Rounding to whole days with a floor of one day, as the table does, so retentions 0.9 and
        // 1.0 both read 1.
        const double days = std::max(1.0, std::round(scheduler.IntervalDays(1.0, i / 10.0)));
        ExpectThreeDigits(days, expected[i - 1], "interval");
    }
}

TEST(FsrsScheduler, RetrievabilityFollowsThePublishedCurve)
{
    FsrsParameters p;
    // Weight 20 sets the curve's decay here.
    p.w[20] = 0.2;
    const FsrsScheduler scheduler(p);
    // The first argument is elapsed days and the second is stability. At zero days recall is
    // certain, and after one stability's worth of days it is 0.9.
    EXPECT_DOUBLE_EQ(scheduler.Retrievability(0.0, 1.0), 1.0);
    ExpectThreeDigits(scheduler.Retrievability(1.0, 1.0), 0.9, "one day");
    ExpectThreeDigits(scheduler.Retrievability(2.0, 1.0), 0.84028935, "two days");
    ExpectThreeDigits(scheduler.Retrievability(3.0, 1.0), 0.7985001, "three days");
}

struct GoodCase {
    const char* name;
    Rating first;
    double dueFraction; // when each Good comes, as a share of the interval; 0 means an hour later
};

class GoodCases : public ::testing::TestWithParam<GoodCase> { };

TEST_P(GoodCases, IntervalsNeverShrinkAfterGood)
{
    const GoodCase& c = GetParam();
    const FsrsScheduler scheduler;
    MemoryState state = scheduler.Review(std::nullopt, c.first, kStart);
    qint64 interval = state.due - state.lastReview;
    for (int i = 0; i < 15; ++i) {
        // A dueFraction of 0 gives a fixed one-hour wait. Otherwise it scales the interval: 0.5 of
        // a 3-day interval waits 129600 seconds.
        const qint64 wait = c.dueFraction == 0 ? 3600 : qint64(double(interval) * c.dueFraction);
        state = scheduler.Review(state, Rating::Good, state.lastReview + wait);
        // Intervals are compared in seconds, as due minus lastReview.
        const qint64 next = state.due - state.lastReview;
        EXPECT_GE(next, interval) << "Good " << i + 1;
        interval = next;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodCases,
    ::testing::Values(GoodCase{"OnTimeAfterAgain", Rating::Again, 1.0}, GoodCase{"OnTimeAfterHard", Rating::Hard, 1.0},
                      GoodCase{"OnTimeAfterGood", Rating::Good, 1.0}, GoodCase{"OnTimeAfterEasy", Rating::Easy, 1.0},
                      GoodCase{"EarlyAfterGood", Rating::Good, 0.5}, GoodCase{"LateAfterAgain", Rating::Again, 3.0},
                      GoodCase{"SameDayAfterAgain", Rating::Again, 0.0},
                      GoodCase{"SameDayAfterEasy", Rating::Easy, 0.0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FsrsScheduler, ForgettingNeverLeavesAWordMoreStable)
{
    const FsrsScheduler scheduler;
    for (double stability : {0.05, 0.3, 1.0, 10.0, 300.0}) {
        for (qint64 days : {1, 30, 1000}) {
            SCOPED_TRACE(testing::Message() << "stability " << stability << ", " << days << " days");
            const MemoryState before{stability, 5.0, kStart, kStart + kDay};
            // For each stability and gap tried, Again must lower stability strictly, even after
            // 1000 days.
            EXPECT_LT(scheduler.Review(before, Rating::Again, kStart + days * kDay).stability, stability);
        }
    }
}

// These are the rules every Review result must keep, even from broken input. lastReview may lie
// later than now, as when an answer is stamped before the stored review.
void ExpectSane(const MemoryState& s, qint64 now)
{
    EXPECT_TRUE(std::isfinite(s.stability));
    EXPECT_TRUE(std::isfinite(s.difficulty));
    EXPECT_GE(s.stability, FsrsScheduler::kMinStability);
    EXPECT_GE(s.difficulty, 1.0);
    EXPECT_LE(s.difficulty, 10.0);
    EXPECT_GE(s.lastReview, now);
    EXPECT_GE(s.due, s.lastReview + kDay);
}

TEST(FsrsScheduler, ALongAbsenceLeavesADueWordWithAFiniteState)
{
    const FsrsScheduler scheduler;
    MemoryState state = scheduler.Review(std::nullopt, Rating::Good, kStart);
    state = scheduler.Review(state, Rating::Good, state.due);
    // Three years on, the word is long overdue, so its chance of recall is above zero but below
    // 0.9.
    const qint64 later = state.lastReview + 3 * 365 * kDay;
    EXPECT_LT(state.due, later);
    const double r = scheduler.Retrievability(state, later);
    EXPECT_GT(r, 0.0);
    EXPECT_LT(r, 0.9);
    for (Rating rating : {Rating::Again, Rating::Hard, Rating::Good, Rating::Easy}) {
        SCOPED_TRACE(static_cast<int>(rating));
        const MemoryState after = scheduler.Review(state, rating, later);
        ExpectSane(after, later);
        EXPECT_EQ(after.lastReview, later);
    }
    // Recalled after so long, the word is held far longer; forgotten, far shorter.
    EXPECT_GT(scheduler.Review(state, Rating::Good, later).stability, state.stability);
    EXPECT_LT(scheduler.Review(state, Rating::Again, later).stability, state.stability);
}

TEST(FsrsScheduler, AnAnswerStampedBeforeTheLastReviewCountsAsTheSameDay)
{
    const FsrsScheduler scheduler;
    MemoryState state = scheduler.Review(std::nullopt, Rating::Good, kStart);
    state = scheduler.Review(state, Rating::Good, state.due);
    for (qint64 back : {kDay, 40 * kDay}) {
        for (Rating rating : {Rating::Again, Rating::Hard, Rating::Good, Rating::Easy}) {
            SCOPED_TRACE(testing::Message() << back / kDay << " days back, rating " << static_cast<int>(rating));
            // An answer stamped 1 or 40 days before the last review must give exactly the state of
            // an answer at the last review itself, and lastReview never moves back.
            const MemoryState after = scheduler.Review(state, rating, state.lastReview - back);
            ExpectSane(after, state.lastReview);
            EXPECT_EQ(after.lastReview, state.lastReview);
            EXPECT_EQ(after, scheduler.Review(state, rating, state.lastReview));
        }
    }
}

// The learner's late answer on the day a word was learnt: right, so its stability stays where the first
// answer put it, whatever the grade.
TEST(FsrsScheduler, ARightAnswerOnTheSameDayNeverLowersStability)
{
    const FsrsScheduler scheduler;
    for (Rating first : {Rating::Again, Rating::Hard, Rating::Good, Rating::Easy}) {
        for (Rating next : {Rating::Hard, Rating::Good, Rating::Easy}) {
            SCOPED_TRACE(testing::Message() << "first " << int(first) << ", then " << int(next));
            const MemoryState learnt = scheduler.Review(std::nullopt, first, kStart);
            EXPECT_GE(scheduler.Review(learnt, next, kStart + 3600).stability, learnt.stability);
        }
    }
    const MemoryState learnt = scheduler.Review(std::nullopt, Rating::Good, kStart);
    // With the default weights, Hard ten minutes after a first Good gives a stability of exactly
    // 2.3065.
    EXPECT_DOUBLE_EQ(scheduler.Review(learnt, Rating::Hard, kStart + 600).stability, 2.3065);
    // A same-day Again, unlike the right answers above, does lower stability.
    EXPECT_LT(scheduler.Review(learnt, Rating::Again, kStart + 600).stability, learnt.stability);
}

TEST(FsrsScheduler, StabilityStaysWithinItsBounds)
{
    FsrsParameters tiny;
    tiny.w[0] = 0.01;
    // With weight 0 at 0.01, a first Again would start below the floor, so its stability is raised
    // to kMinInitialStability.
    EXPECT_DOUBLE_EQ(FsrsScheduler(tiny).Review(std::nullopt, Rating::Again, kStart).stability,
                     FsrsScheduler::kMinInitialStability);
    const FsrsScheduler scheduler;
    const MemoryState known{30000.0, 1.0, kStart, kStart};
    // Easy after 40000 days on a stability of 30000 is capped at kMaxStability, whose interval is
    // 36500 days.
    const MemoryState later = scheduler.Review(known, Rating::Easy, kStart + 40000 * kDay);
    EXPECT_DOUBLE_EQ(later.stability, FsrsScheduler::kMaxStability);
    EXPECT_EQ(scheduler.ScheduledDays(later.stability), 36500);
}

struct DayCase {
    const char* name;
    const char* zone;
    QDateTime last; // local times in the zone
    QDateTime now;
    qint64 days;
};

class LocalDays : public ::testing::TestWithParam<DayCase> { };

// Days are counted between the learner's calendar dates, as a review offers a word from its due day's start.
TEST_P(LocalDays, AreCalendarDaysInTheLearnersZone)
{
    const DayCase& c = GetParam();
    const QTimeZone zone(c.zone);
    ASSERT_TRUE(zone.isValid());
    const FsrsScheduler scheduler({}, zone);
    // The case's date and time are read as a local time in the zone and turned into seconds since
    // 1970.
    const qint64 last = QDateTime(c.last.date(), c.last.time(), zone).toSecsSinceEpoch();
    const qint64 now = QDateTime(c.now.date(), c.now.time(), zone).toSecsSinceEpoch();
    EXPECT_EQ(scheduler.ElapsedDays(last, now), c.days);
    // Due the interval's number of calendar days after the answer, at its time of day.
    const MemoryState state = scheduler.Review(std::nullopt, Rating::Good, last);
    const QDateTime due = QDateTime::fromSecsSinceEpoch(state.due, zone);
    // A first Good schedules 2 days here, so due falls two calendar dates later at the same local
    // time. This holds even where the clocks change in between, as in ClocksForwardOvernight.
    EXPECT_EQ(c.last.date().daysTo(due.date()), 2);
    EXPECT_EQ(due.time(), c.last.time());
}

// A date and time with no zone of their own; the tests use only these two fields.
const QDateTime At(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// In TheLongDayOfClocksBack, 24 h 40 min pass, but both times fall on 1 November, so the count is
// 0. In ClocksForwardOvernight, only 22 h 30 min pass, but the dates differ, so the count is 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalDays,
    ::testing::Values(DayCase{"EveningToNextMorning", "Europe/Moscow", At(3, 2, 18), At(3, 3, 9), 1},
                      DayCase{"MorningToLateEvening", "Europe/Moscow", At(3, 2, 0, 5), At(3, 2, 23, 55), 0},
                      DayCase{"AcrossMidnight", "Asia/Kolkata", At(3, 2, 23, 59), At(3, 3, 0, 1), 1},
                      DayCase{"ClocksForwardOvernight", "America/New_York", At(3, 7, 23, 30), At(3, 8, 23, 0), 1},
                      DayCase{"TheLongDayOfClocksBack", "America/New_York", At(11, 1, 0, 10), At(11, 1, 23, 50), 0},
                      DayCase{"AWeekOverAChange", "Europe/Berlin", At(3, 26, 22), At(4, 2, 7), 7}),
    [](const auto& p) { return std::string(p.param.name); });

struct BrokenCase {
    const char* name;
    MemoryState stored;
    qint64 now;
};

class BrokenStates : public ::testing::TestWithParam<BrokenCase> { };

TEST_P(BrokenStates, GiveAFiniteStateDueLater)
{
    const BrokenCase& c = GetParam();
    const FsrsScheduler scheduler;
    for (Rating rating : {Rating::Again, Rating::Hard, Rating::Good, Rating::Easy}) {
        SCOPED_TRACE(static_cast<int>(rating));
        ExpectSane(scheduler.Review(c.stored, rating, c.now), c.now);
        // Even from a broken state, the chance of recall must stay between 0 and 1.
        const double r = scheduler.Retrievability(c.stored, c.now);
        EXPECT_TRUE(r >= 0.0 && r <= 1.0) << r;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Half the qint64 maximum. Measured from a lastReview at the qint64 minimum, the gap to it is
// larger than qint64 can hold.
constexpr qint64 kFar = std::numeric_limits<qint64>::max() / 2;

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenStates,
    ::testing::Values(
        BrokenCase{"StabilityNotANumber", {kNaN, 5, kStart, kStart}, kStart + 9 * kDay},
        BrokenCase{"StabilityZero", {0, 5, kStart, kStart}, kStart + 9 * kDay},
        BrokenCase{"StabilityNegative", {-3, 5, kStart, kStart}, kStart + 9 * kDay},
        BrokenCase{"StabilityInfinite", {kInf, 5, kStart, kStart}, kStart + 9 * kDay},
        BrokenCase{"DifficultyInfinite", {4, kInf, kStart, kStart}, kStart + 9 * kDay},
        BrokenCase{"DifficultyOutOfRange", {4, 42, kStart, kStart}, kStart + 9 * kDay},
        BrokenCase{"LastReviewAtTheStartOfTime", {4, 5, std::numeric_limits<qint64>::min(), 0}, kFar},
        BrokenCase{"NowAtTheEndOfTime", {4, 5, kStart, kStart}, std::numeric_limits<qint64>::max() - kDay}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace vx::review
