// The memory model against the reference implementation of FSRS-6 (learning steps off, no fuzz, retention
// 0.9), over the sequences of tests/review/fsrs-reference.csv: random grades, gaps from a minute to years,
// same-day repeats, answers either side of local midnight and of daylight-saving changes, ten time zones.
// tools/fsrs-reference/generate.sh writes the table.
#include "review/FsrsScheduler.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTimeZone>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace vx::review {
namespace {

struct ReferenceStep {
    int step = 0;
    QByteArray zone;
    qint64 time = 0; // seconds since 1970, UTC
    Rating rating = Rating::Good;
    qint64 elapsedDays = 0;
    double stability = 0;
    double difficulty = 0;
    int interval = 0; // the model's interval on the new stability, whole days
};

enum Column { kSequence, kStep, kZone, kTime, kRating, kElapsed, kStability, kDifficulty, kInterval, kColumns };

std::map<int, std::vector<ReferenceStep>> ReadReference(QString* error)
{
    std::map<int, std::vector<ReferenceStep>> sequences;
    QFile file(QStringLiteral(VOXTERA_FSRS_REFERENCE));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return sequences;
    }
    file.readLine(); // the header
    while (!file.atEnd()) {
        const QList<QByteArray> cells = file.readLine().trimmed().split(',');
        if (cells.size() < kColumns) {
            *error = QStringLiteral("a short row");
            return {};
        }
        ReferenceStep s;
        s.step = cells[kStep].toInt();
        s.zone = cells[kZone];
        s.time = cells[kTime].toLongLong();
        s.rating = static_cast<Rating>(cells[kRating].toInt());
        s.elapsedDays = cells[kElapsed].toLongLong();
        s.stability = cells[kStability].toDouble();
        s.difficulty = cells[kDifficulty].toDouble();
        s.interval = cells[kInterval].toInt();
        sequences[cells[kSequence].toInt()].push_back(s);
    }
    return sequences;
}

TEST(FsrsReference, EveryAnswerOfTheReferenceSequencesGivesTheSameStateAndInterval)
{
    QString error;
    const std::map<int, std::vector<ReferenceStep>> sequences = ReadReference(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GE(sequences.size(), 300u);

    // The reference rounds its intermediate values (the chance of recall among them) to 8 decimals, which
    // leaves stabilities of years a few parts in 10^8 apart: stability is compared relative to its size.
    constexpr double kTolerance = 1e-5;
    double worstStability = 0;
    double worstStabilityShare = 0;
    double worstDifficulty = 0;
    int answers = 0;
    int sameDay = 0;
    int offsetChanged = 0; // answers after a daylight-saving change since the last one
    QHash<QByteArray, int> zones;
    for (const auto& [sequence, steps] : sequences) {
        const QTimeZone zone(steps.front().zone);
        ASSERT_TRUE(zone.isValid()) << steps.front().zone.toStdString();
        ++zones[steps.front().zone];
        const FsrsScheduler scheduler({}, zone);
        std::optional<MemoryState> state;
        for (const ReferenceStep& s : steps) {
            SCOPED_TRACE(testing::Message()
                         << "sequence " << sequence << ", step " << s.step << " in " << s.zone.toStdString());
            if (state) {
                EXPECT_EQ(scheduler.ElapsedDays(state->lastReview, s.time), s.elapsedDays);
                sameDay += s.elapsedDays == 0 ? 1 : 0;
                offsetChanged += zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(state->lastReview, Qt::UTC)) !=
                                         zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(s.time, Qt::UTC))
                                     ? 1
                                     : 0;
            }
            state = scheduler.Review(state, s.rating, s.time);
            ++answers;
            EXPECT_NEAR(state->stability, s.stability, kTolerance * std::max(1.0, s.stability));
            EXPECT_NEAR(state->difficulty, s.difficulty, kTolerance);
            worstStability = std::max(worstStability, std::abs(state->stability - s.stability));
            worstStabilityShare = std::max(worstStabilityShare, std::abs(state->stability / s.stability - 1.0));
            worstDifficulty = std::max(worstDifficulty, std::abs(state->difficulty - s.difficulty));
            EXPECT_EQ(scheduler.ScheduledDays(state->stability), s.interval);
            // Due on the interval's local calendar day.
            const QDate answered = QDateTime::fromSecsSinceEpoch(s.time, zone).date();
            EXPECT_EQ(answered.daysTo(QDateTime::fromSecsSinceEpoch(state->due, zone).date()), s.interval);
        }
    }
    EXPECT_EQ(zones.size(), 10);
    EXPECT_GT(sameDay, 100) << "same-day repeats";
    EXPECT_GT(offsetChanged, 20) << "daylight-saving changes between answers";
    std::printf("[ figures  ] %zu sequences, %d answers in %lld zones (%d same-day, %d across a daylight-saving "
                "change): largest difference in stability %.3g days (%.3g of it), in difficulty %.3g; every interval "
                "and elapsed day count compared\n",
                sequences.size(), answers, static_cast<long long>(zones.size()), sameDay, offsetChanged, worstStability,
                worstStabilityShare, worstDifficulty);
}

} // namespace
} // namespace vx::review
