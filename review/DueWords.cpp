#include "review/DueWords.h"

#include <QTime>
#include <QTimeZone>

#include <algorithm>

namespace vx::review {

namespace {

// The first second of a local calendar day.
QDateTime DayStart(QDate day, const QTimeZone& zone)
{
    const QDateTime midnight(day, QTime(0, 0), zone);
    if (midnight.isValid())
        return midnight;
    // Midnight skipped by a daylight-saving change: the day starts when the clocks jump.
    return zone.nextTransition(QDateTime(day.addDays(-1), QTime(12, 0), zone)).atUtc;
}

// The first second after the calendar day of `now`, `days` days later, in the time zone `now` carries.
qint64 DayEnd(const QDateTime& now, int days)
{
    return DayStart(now.date().addDays(1 + days), now.timeZone()).toSecsSinceEpoch();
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
