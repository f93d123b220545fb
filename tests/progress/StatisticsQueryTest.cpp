/*
 * Checks ProgressStore::Statistics against history placed by hand, for a learner at UTC+3 with the
 * fake clock at noon UTC on May 10, 2026. The checks cover the 30-day window, day counts by local
 * date, time spent, per-unit accuracy and the hardest words. Each test adds answers with
 * AddHistory at chosen times, not the clock's, then reads one Statistics result. Day picks one
 * date out of that result.
 */
#include "tests/progress/ProgressFixture.h"

#include "progress/ProgressSchema.h"

namespace vx::test {
namespace {

// A learner three hours east of UTC: their day begins at 21:00 UTC the day before.
class StatisticsQueryTest : public ProgressFixture {
protected:
    void SetUp() override
    {
        ProgressFixture::SetUp();
        // The second argument is the UTC offset in seconds. clock_ is assigned before OpenStore,
        // and the store points at clock_, so it sees this time and offset.
        clock_ = FakeProgressClock(At(10, 12, 0), 3 * 3600);
        store_ = OpenStore();
    }
    static QDateTime At(int day, int hour, int minute, int second = 0)
    {
        return QDateTime(QDate(2026, 5, day), QTime(hour, minute, second), Qt::UTC);
    }
    void Add(const QDateTime& at, const QString& word, AnswerVerdict verdict, int unit = 1, int responseMs = 2000)
    {
        AnswerRecord a = Answer(unit, 0, word, verdict, AnswerKind::ChoiceByEar, StudyStage::WordChoice, responseMs);
        a.time = at;
        // AddHistory keeps the time set on the record, which is how answers land on past days.
        ASSERT_TRUE(store_->AddHistory({a}));
    }
    const DayProgress& Day(const ProgressStatistics& s, int mayDay)
    {
        for (const DayProgress& d : s.days)
            if (d.day == QDate(2026, 5, mayDay))
                return d;
        // A missing day adds a failure and returns a static empty day, so the caller still gets a
        // valid reference to read.
        static const DayProgress none;
        ADD_FAILURE() << "no day " << mayDay;
        return none;
    }
    std::unique_ptr<ProgressStore> store_;
};

TEST_F(StatisticsQueryTest, EmptyHistoryGivesThirtyEmptyDaysAndNothingElse)
{
    const ProgressStatistics s = store_->Statistics();
    EXPECT_TRUE(s.Empty());
    ASSERT_EQ(s.days.size(), 30u);
    // Thirty local days ending today: April 11 to May 10, both included.
    EXPECT_EQ(s.days.front().day, QDate(2026, 4, 11));
    EXPECT_EQ(s.days.back().day, QDate(2026, 5, 10));
    EXPECT_TRUE(s.units.empty());
    EXPECT_TRUE(s.hardest.empty());
}

TEST_F(StatisticsQueryTest, CountsAnswersByTheLearnersLocalDay)
{
    // Local midnight is 21:00 UTC. So 20:59 and 21:00 UTC on May 8 fall on May 8 and May 9 local.
    Add(At(8, 20, 59), QStringLiteral("a"), AnswerVerdict::Right); // 23:59 local, May 8
    Add(At(8, 21, 0), QStringLiteral("b"), AnswerVerdict::Wrong); // 00:00 local, May 9
    Add(At(9, 9, 0), QStringLiteral("c"), AnswerVerdict::RightLate);
    Add(At(9, 9, 1), QStringLiteral("d"), AnswerVerdict::Right);
    Add(At(10, 1, 0), QStringLiteral("e"), AnswerVerdict::Right);
    // April 10 local lies before the window's first day, April 11. It counts in the totals but in
    // no day.
    Add(QDateTime(QDate(2026, 4, 10), QTime(20, 0), Qt::UTC), QStringLiteral("old"),
        AnswerVerdict::Wrong); // Apr 10 23:00
    const ProgressStatistics s = store_->Statistics();
    EXPECT_EQ(s.totalAnswers, 6);
    // RightLate is not counted as right. Only a, d and e make the three.
    EXPECT_EQ(s.totalRight, 3);
    const DayProgress& may8 = Day(s, 8);
    EXPECT_EQ(std::tuple(may8.right, may8.late, may8.wrong), std::tuple(1, 0, 0));
    const DayProgress& may9 = Day(s, 9);
    EXPECT_EQ(std::tuple(may9.right, may9.late, may9.wrong), std::tuple(1, 1, 1));
    const DayProgress& may10 = Day(s, 10);
    EXPECT_EQ(std::tuple(may10.right, may10.late, may10.wrong), std::tuple(1, 0, 0));
    int inPeriod = 0;
    for (const DayProgress& d : s.days)
        inPeriod += d.right + d.late + d.wrong;
    EXPECT_EQ(inPeriod, 5) << "the answer of April 10 lies before the 30 days";
}

TEST_F(StatisticsQueryTest, TimeSpentCountsPausesWithinASittingAndResponsesAfterALongPause)
{
    // Spent time per day works like this. The first answer adds its own response time. Each later
    // answer adds the gap since the one before, at most kLongestPauseMs. After a longer gap, here
    // two hours, an answer adds only its own response time.
    Add(At(9, 9, 0, 0), QStringLiteral("a"), AnswerVerdict::Right, 1, 3000); // the first answer: its own 3 s
    Add(At(9, 9, 0, 20), QStringLiteral("b"), AnswerVerdict::Right); // +20 s
    Add(At(9, 9, 2, 0), QStringLiteral("c"), AnswerVerdict::Right); // +100 s
    Add(At(9, 9, 7, 0), QStringLiteral("d"), AnswerVerdict::Right); // +300 s, the longest pause that counts
    Add(At(9, 11, 0, 0), QStringLiteral("e"), AnswerVerdict::Right, 1, 2500); // two hours later: a new sitting
    Add(At(10, 9, 0, 0), QStringLiteral("f"), AnswerVerdict::Right, 1, 4000);
    const ProgressStatistics s = store_->Statistics();
    // a adds 3000, b 20000, c 100000, d the capped pause, e its own 2500. f is alone on May 10, so
    // it adds only its 4000.
    EXPECT_EQ(Day(s, 9).spentMs, 3000 + 20000 + 100000 + ProgressSchema::kLongestPauseMs + 2500);
    EXPECT_EQ(Day(s, 10).spentMs, 4000);
}

TEST_F(StatisticsQueryTest, AccuracyPerUnitCountsOnlyRightInTime)
{
    // Unit 2 has three answers but only the plain Right counts, giving 1 of 3. Unit 7 has 1 of 1.
    Add(At(9, 9, 0), QStringLiteral("a"), AnswerVerdict::Right, 2);
    Add(At(9, 9, 1), QStringLiteral("a"), AnswerVerdict::RightLate, 2);
    Add(At(9, 9, 2), QStringLiteral("b"), AnswerVerdict::Wrong, 2);
    Add(At(9, 9, 3), QStringLiteral("c"), AnswerVerdict::Right, 7);
    const ProgressStatistics s = store_->Statistics();
    ASSERT_EQ(s.units.size(), 2u);
    EXPECT_EQ(std::tuple(s.units[0].unit, s.units[0].answers, s.units[0].right), std::tuple(2, 3, 1));
    EXPECT_EQ(std::tuple(s.units[1].unit, s.units[1].answers, s.units[1].right), std::tuple(7, 1, 1));
}

TEST_F(StatisticsQueryTest, HardestWordsByMissesWithTheirLastAnswer)
{
    // "outage": 3 misses of 4, last answer right; "alert": 3 misses of 3, so it ranks first among equals;
    // "rollback": 1 miss; "branch": never missed, so not listed.
    int minute = 0;
    // outage takes minutes 0 to 3, alert 4 to 6, rollback 7 and branch 8. RightLate counts as a
    // miss, which gives outage 3 misses of 4.
    for (AnswerVerdict v : {AnswerVerdict::Wrong, AnswerVerdict::RightLate, AnswerVerdict::Wrong, AnswerVerdict::Right})
        Add(At(9, 10, minute++), QStringLiteral("outage"), v, 2);
    for (int i = 0; i < 3; ++i)
        Add(At(9, 10, minute++), QStringLiteral("alert"), AnswerVerdict::Wrong, 2);
    Add(At(9, 10, minute++), QStringLiteral("rollback"), AnswerVerdict::Wrong, 2);
    Add(At(9, 10, minute++), QStringLiteral("branch"), AnswerVerdict::Right, 1);
    // The second argument caps the hardest list, here at two.
    const ProgressStatistics s = store_->Statistics(30, 2);
    ASSERT_EQ(s.hardest.size(), 2u) << "as many as asked for";
    EXPECT_EQ(s.hardest[0].word, QStringLiteral("alert"));
    EXPECT_EQ(s.hardest[0].misses, 3);
    EXPECT_EQ(s.hardest[0].lastVerdict, AnswerVerdict::Wrong);
    EXPECT_EQ(s.hardest[1].word, QStringLiteral("outage"));
    EXPECT_EQ(s.hardest[1].misses, 3);
    EXPECT_EQ(s.hardest[1].answers, 4);
    EXPECT_EQ(s.hardest[1].lastVerdict, AnswerVerdict::Right);
    EXPECT_EQ(s.hardest[1].lastTime, At(9, 10, 3));
    // With the default cap all three missed words are listed; branch, never missed, is not.
    EXPECT_EQ(store_->Statistics().hardest.size(), 3u);
}

} // namespace
} // namespace vx::test
