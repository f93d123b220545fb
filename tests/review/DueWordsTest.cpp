#include "review/DueWords.h"

#include <gtest/gtest.h>

namespace vx::review {
namespace {

constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;

// 09:00 in Moscow, three hours ahead of UTC: the learner's morning.
const QDateTime kMorning(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3 * 3600);
const qint64 kNow = kMorning.toSecsSinceEpoch();
const qint64 kMidnight = QDateTime(QDate(2026, 3, 3), QTime(0, 0), Qt::OffsetFromUTC, 3 * 3600).toSecsSinceEpoch();

ScheduledWord Word(const QString& word, qint64 due)
{
    return {word, MemoryState{3.0, 5.0, due - 3 * kDay, due}};
}

TEST(DueWords, MostOverdueFirstUpToTheEndOfTheLearnersDay)
{
    const std::vector<ScheduledWord> words = {
        Word("tomorrow", kMidnight), // the first second of tomorrow
        Word("tonight", kMidnight - 1), // the last second of today
        Word("week", kNow - 7 * kDay),  Word("now", kNow), Word("hour", kNow - kHour), Word("month", kNow - 30 * kDay),
        Word("later", kNow + 5 * kDay),
    };
    EXPECT_EQ(DueWords(words, kMorning), QStringList({"month", "week", "hour", "now", "tonight"}));
}

TEST(DueWords, AReviewHoldsTheTwentyTwoMostOverdue)
{
    std::vector<ScheduledWord> words;
    for (int i = 0; i < 30; ++i)
        words.push_back(Word(QString("w%1").arg(i), kNow - (i % 10) * kDay - i));
    const QStringList due = DueWords(words, kMorning);
    ASSERT_EQ(due.size(), kReviewWords);
    // Three words for each day overdue, the longest first: nine days (w29, w19, w9) down to three days fill
    // 21 places, and the most overdue of those two days over takes the last.
    EXPECT_EQ(due.mid(0, 3), QStringList({"w29", "w19", "w9"}));
    EXPECT_EQ(due.last(), "w22");
    EXPECT_FALSE(due.contains("w0"));
    EXPECT_FALSE(due.contains("w10"));
    EXPECT_FALSE(due.contains("w20"));
}

TEST(DueWords, FewerDueGiveOnlyThoseAndEqualTimesKeepTheirOrder)
{
    const std::vector<ScheduledWord> words = {Word("b", kNow - kDay), Word("a", kNow - kDay),
                                              Word("c", kNow + 9 * kDay), Word("d", kNow - 2 * kDay)};
    EXPECT_EQ(DueWords(words, kMorning), QStringList({"d", "b", "a"}));
    EXPECT_TRUE(DueWords({}, kMorning).isEmpty());
    EXPECT_TRUE(DueWords(words, QDateTime()).isEmpty());
}

TEST(DueWords, TheLearnersOffsetDecidesTheDay)
{
    // 22:00 UTC is today in London but 01:00 tomorrow in Moscow.
    const QDateTime utcMorning(QDate(2026, 3, 2), QTime(6, 0), Qt::UTC);
    const QDateTime moscowMorning = utcMorning.toOffsetFromUtc(3 * 3600);
    const std::vector<ScheduledWord> words = {
        Word("late", QDateTime(QDate(2026, 3, 2), QTime(22, 0), Qt::UTC).toSecsSinceEpoch())};
    EXPECT_EQ(DueWords(words, utcMorning), QStringList({"late"}));
    EXPECT_TRUE(DueWords(words, moscowMorning).isEmpty());
    EXPECT_EQ(CountDueWords(words, utcMorning), (DueCounts{1, 0}));
    EXPECT_EQ(CountDueWords(words, moscowMorning), (DueCounts{0, 1}));
}

TEST(DueWords, CountsTodayAndTheSevenDaysAfter)
{
    const std::vector<ScheduledWord> words = {
        Word("overdue", kNow - 40 * kDay),
        Word("tonight", kMidnight - 1),
        Word("tomorrow", kMidnight),
        Word("seventhDayLast", kMidnight + 7 * kDay - 1),
        Word("eighthDay", kMidnight + 7 * kDay),
        Word("far", kNow + 300 * kDay),
    };
    EXPECT_EQ(CountDueWords(words, kMorning), (DueCounts{2, 2}));
    EXPECT_EQ(CountDueWords({}, kMorning), (DueCounts{0, 0}));
}

} // namespace
} // namespace vx::review
