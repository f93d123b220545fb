#pragma once
// Which scheduled words a review asks, and how many fall due soon. A word is due on the calendar day of its
// due time, that day taken in the time zone that `now` carries (the learner's, a day of 23 or 25 hours at a
// daylight-saving change), so a word due this evening is already asked this morning.
#include "course/UnitFile.h"
#include "review/MemoryState.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace vx::review {

struct ScheduledWord {
    QString word;
    MemoryState state;
};

struct DueCounts {
    int today = 0; // due by the end of today, overdue ones included
    int nextSevenDays = 0; // due in the seven days after today

    bool operator==(const DueCounts&) const = default;
};

inline constexpr int kReviewWords = UnitFile::kCards; // the cards of a unit

// The words due by the end of today, most overdue first (equal due times in the order given), at most
// `limit` of them.
QStringList DueWords(const std::vector<ScheduledWord>& words, const QDateTime& now, int limit = kReviewWords);

DueCounts CountDueWords(const std::vector<ScheduledWord>& words, const QDateTime& now);

} // namespace vx::review
