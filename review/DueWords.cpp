#include "review/DueWords.h"

#include <QTime>

#include <algorithm>

namespace vx::review {

namespace {

// The first second after the calendar day of `now`, `days` days later, in the offset `now` carries.
qint64 DayEnd(const QDateTime& now, int days)
{
    QDateTime end = now;
    end.setTime(QTime(0, 0));
    return end.addDays(1 + days).toSecsSinceEpoch();
}

} // namespace

QStringList DueWords(const std::vector<ScheduledWord>& words, const QDateTime& now, int limit)
{
    if (!now.isValid() || limit <= 0)
        return {};
    const qint64 end = DayEnd(now, 0);
    std::vector<const ScheduledWord*> due;
    for (const ScheduledWord& w : words) {
        if (w.state.due < end)
            due.push_back(&w);
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const ScheduledWord* a, const ScheduledWord* b) { return a->state.due < b->state.due; });
    QStringList chosen;
    for (const ScheduledWord* w : due) {
        if (chosen.size() == limit)
            break;
        chosen.append(w->word);
    }
    return chosen;
}

DueCounts CountDueWords(const std::vector<ScheduledWord>& words, const QDateTime& now)
{
    DueCounts counts;
    if (!now.isValid())
        return counts;
    const qint64 today = DayEnd(now, 0);
    const qint64 week = DayEnd(now, 7);
    for (const ScheduledWord& w : words) {
        if (w.state.due < today)
            ++counts.today;
        else if (w.state.due < week)
            ++counts.nextSevenDays;
    }
    return counts;
}

} // namespace vx::review
