#include "review/DueWords.h"
#include "review/FsrsScheduler.h"

#include <gtest/gtest.h>

#include <QHash>

#include <cstdio>
#include <random>

namespace vx::review {
namespace {

// A learner who recalls each word with exactly the chance the model predicts, over 60 days on a fake clock:
// a unit of 20 new words every third day while words last, a session at a random hour each day but for
// one day in ten, every due word worked through in reviews of up to 22. If the schedule keeps its promise,
// the share of reviews answered right is the desired retention.
TEST(RecallSimulation, ReviewedWordsAreRecalledAtTheDesiredRetention)
{
    constexpr int kWords = 300;
    constexpr int kUnitWords = 20;
    constexpr int kDays = 60;
    constexpr qint64 kDay = FsrsScheduler::kSecondsPerDay;
    const qint64 start = QDateTime(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();

    std::mt19937_64 random(20260302);
    const auto chance = [&random] { return double(random() >> 11) * 0x1.0p-53; };

    const FsrsScheduler scheduler;
    std::vector<ScheduledWord> words;
    QHash<QString, int> place;
    int reviews = 0;
    int right = 0;
    double predicted = 0;
    int reviewUnits = 0;
    for (int day = 0; day < kDays; ++day) {
        if (day > 0 && chance() < 0.1)
            continue;
        qint64 now = start + day * kDay + 8 * 3600 + qint64(chance() * 14 * 3600);
        for (;;) {
            const QStringList due = DueWords(words, QDateTime::fromSecsSinceEpoch(now, Qt::UTC));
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
                const Rating first = c < 0.05 ? Rating::Again : c < 0.15 ? Rating::Hard : Rating::Good;
                const QString word = QString("word%1").arg(words.size());
                place.insert(word, int(words.size()));
                words.push_back({word, scheduler.Review(std::nullopt, first, now)});
                now += 30;
            }
        }
    }
    ASSERT_EQ(int(words.size()), kWords);
    ASSERT_GT(reviews, 1000);
    const double recall = double(right) / reviews;
    std::printf("[ figures  ] %d words, %d days, %d reviews in %d review units, %d right: measured recall %.3f, "
                "predicted %.3f\n",
                kWords, kDays, reviews, reviewUnits, right, recall, predicted / reviews);
    EXPECT_NEAR(recall, 0.9, 0.05);
}

} // namespace
} // namespace vx::review
