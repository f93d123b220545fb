#pragma once
// What the statistics window shows, as the store's queries sum it up.
#include "progress/ProgressRecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace vx {

struct DayProgress {
    QDate day; // the learner's local day
    int right = 0;
    int late = 0;
    int wrong = 0;
    qint64 spentMs = 0; // time at work: the gaps between answers, each counted up to a pause's length
};

struct UnitProgress {
    int unit = 0;
    int answers = 0;
    int right = 0; // right in time
};

struct HardWord {
    QString word;
    int unit = 0;
    int answers = 0;
    int misses = 0;
    QDateTime lastTime; // UTC
    AnswerVerdict lastVerdict = AnswerVerdict::Right;
};

struct ProgressStatistics {
    std::vector<DayProgress> days; // every day of the period, oldest first, days without answers too
    std::vector<UnitProgress> units; // by unit number
    std::vector<HardWord> hardest; // most misses first
    qint64 totalAnswers = 0;
    qint64 totalRight = 0;
    bool Empty() const { return totalAnswers == 0; }
};

} // namespace vx
