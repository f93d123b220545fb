#include "review/DueWords.h"
#include "review/FsrsScheduler.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QTimeZone>

#include <cstdio>
#include <random>

namespace vx::review {
namespace {

constexpr qint64 kHour = 3600;

// The first second of a local time, or of the hour after it when a daylight-saving change skips it.
qint64 LocalTime(QDate day, QTime time, const QTimeZone& zone)
{
    const QDateTime at(day, time, zone);
    return at.isValid() ? at.toSecsSinceEpoch() : QDateTime(day, time.addSecs(kHour), zone).toSecsSinceEpoch();
}

class RecallSimulation : public ::testing::TestWithParam<const char*> { };

// A learner who recalls each word with exactly the chance the model predicts, over 60 days on a fake clock:
// a unit of 20 new words every third day while words last, a session at a random hour each day but for
// one day in ten, every due word worked through in reviews of up to 22. If the schedule keeps its promise,
// the share of reviews answered right is the desired retention. Berlin's clocks go forward on the 27th day.
TEST_P(RecallSimulation, ReviewedWordsAreRecalledAtTheDesiredRetention)
{
    constexpr int kWords = 300;
    constexpr int kUnitWords = 20;
    constexpr int kDays = 60;
    const QTimeZone zone(GetParam());
    ASSERT_TRUE(zone.isValid());
    const QDate first(2026, 3, 2);

    std::mt19937_64 random(20260302);
    const auto chance = [&random] { return double(random() >> 11) * 0x1.0p-53; };

    const FsrsScheduler scheduler({}, zone);
    std::vector<ScheduledWord> words;
    QHash<QString, int> place;
    int reviews = 0;
    int right = 0;
    double predicted = 0;
    int reviewUnits = 0;
    for (int day = 0; day < kDays; ++day) {
        if (day > 0 && chance() < 0.1)
            continue;
        qint64 now = LocalTime(first.addDays(day), QTime(8, 0), zone) + qint64(chance() * 14 * kHour);
        for (;;) {
            const QStringList due = DueWords(words, QDateTime::fromSecsSinceEpoch(now, zone));
            if (due.isEmpty())
                break;
            ++reviewUnits;
            for (const QString& word : due) {
                MemoryState& state = words[place.value(word)].state;
                const double r = scheduler.Retrievability(state, now);
                const bool recalled = chance() < r;
                ++reviews;
                right += recalled ? 1 : 0;
                predicted += r;
                state = scheduler.Review(state, recalled ? Rating::Good : Rating::Again, now);
                now += 20;
            }
        }
        // The new unit's typing stage: mostly right first time, some late, a few wrong.
        if (day % 3 == 0 && int(words.size()) < kWords) {
            for (int i = 0; i < kUnitWords; ++i) {
                const double c = chance();
                const Rating firstGrade = c < 0.05 ? Rating::Again : c < 0.15 ? Rating::Hard : Rating::Good;
                const QString word = QString("word%1").arg(words.size());
                place.insert(word, int(words.size()));
                words.push_back({word, scheduler.Review(std::nullopt, firstGrade, now)});
                now += 30;
            }
        }
    }
    ASSERT_EQ(int(words.size()), kWords);
    ASSERT_GT(reviews, 800);
    const double recall = double(right) / reviews;
    std::printf("[ figures  ] %s: %d words, %d days, %d reviews in %d review units, %d right: measured recall "
                "%.3f, predicted %.3f\n",
                GetParam(), kWords, kDays, reviews, reviewUnits, right, recall, predicted / reviews);
    EXPECT_NEAR(recall, 0.9, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Zones, RecallSimulation, ::testing::Values("UTC", "Europe/Berlin"),
                         [](const auto& p) { return std::string(p.param) == "UTC" ? "Utc" : "Berlin"; });

struct Learner {
    QTime from; // the reviews start at a random time of this span
    int spanMinutes = 0;
    int reviews = 0;
};

// Two learners with the same answers in New York over 60 days (the clocks go forward on the seventh): both
// learn a unit of 20 words at 18:00 every third day, and review every day but for one in ten, one in the
// morning, the other late in the evening up to a few minutes before midnight. The k-th answer to a word is
// the same grade for both; only the hour differs, so the number of reviews must not.
TEST(RecallSimulation, MorningAndEveningLearnersWithTheSameAnswersReviewAsOften)
{
    constexpr int kDays = 60;
    constexpr int kUnitWords = 20;
    const QTimeZone zone("America/New_York");
    ASSERT_TRUE(zone.isValid());
    const QDate first(2026, 3, 2);
    const FsrsScheduler scheduler({}, zone);

    // The grades, drawn once: mostly right, some late, one in eight wrong.
    std::mt19937_64 random(36);
    const auto chance = [&random] { return double(random() >> 11) * 0x1.0p-53; };
    std::vector<std::vector<Rating>> grades;
    std::vector<bool> restDay;
    std::vector<double> hourShare;
    for (int w = 0; w < kUnitWords * (kDays / 3); ++w) {
        std::vector<Rating> answers;
        for (int k = 0; k < 64; ++k) {
            const double c = chance();
            answers.push_back(c < 0.125 ? Rating::Again : c < 0.225 ? Rating::Hard : Rating::Good);
        }
        grades.push_back(std::move(answers));
    }
    for (int day = 0; day < kDays; ++day) {
        restDay.push_back(day > 0 && chance() < 0.1);
        hourShare.push_back(chance());
    }

    Learner morning{QTime(7, 0), 150};
    Learner evening{QTime(21, 0), 175};
    for (Learner* learner : {&morning, &evening}) {
        std::vector<ScheduledWord> words;
        std::vector<int> answered; // answers given to each word so far
        for (int day = 0; day < kDays; ++day) {
            const QDate date = first.addDays(day);
            if (!restDay[day]) {
                qint64 now = LocalTime(date, learner->from, zone) + qint64(hourShare[day] * learner->spanMinutes * 60);
                for (;;) {
                    const QStringList due = DueWords(words, QDateTime::fromSecsSinceEpoch(now, zone));
                    if (due.isEmpty())
                        break;
                    for (const QString& word : due) {
                        const int w = word.toInt();
                        const Rating grade = grades[w][std::min<std::size_t>(answered[w]++, 63)];
                        words[w].state = scheduler.Review(words[w].state, grade, now);
                        ++learner->reviews;
                        now += 20;
                    }
                }
            }
            if (day % 3 == 0) {
                const qint64 learnt = LocalTime(date, QTime(18, 0), zone);
                for (int i = 0; i < kUnitWords; ++i) {
                    const int w = int(words.size());
                    words.push_back({QString::number(w), scheduler.Review(std::nullopt, grades[w][0], learnt + i)});
                    answered.push_back(1);
                }
            }
        }
    }
    std::printf("[ figures  ] %d words over %d days: %d reviews in the morning, %d in the evening\n",
                kUnitWords * (kDays / 3), kDays, morning.reviews, evening.reviews);
    ASSERT_GT(evening.reviews, 500);
    EXPECT_NEAR(morning.reviews, evening.reviews, 0.1 * evening.reviews);
}

} // namespace
} // namespace vx::review
