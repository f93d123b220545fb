#include "progress/BackupPlan.h"

#include <algorithm>
#include <functional>
#include <set>

namespace vx {

bool BackupPlan::Due(const std::vector<QDate>& made, QDate today)
{
    return std::find(made.begin(), made.end(), today) == made.end();
}

std::vector<QDate> BackupPlan::ToRemove(std::vector<QDate> made, QDate today)
{
    std::sort(made.begin(), made.end(), std::greater<>());
    made.erase(std::unique(made.begin(), made.end()), made.end());
    const QDate firstDaily = today.addDays(-(kDailyKept - 1));
    std::set<QDate> weeksKept; // by the Monday that starts each week
    std::vector<QDate> removed;
    for (const QDate& day : made) {
        if (day >= firstDaily)
            continue; // the last week, and any copy dated ahead of today by a clock that was wrong
        const QDate monday = day.addDays(1 - day.dayOfWeek());
        // Newest first, so the first copy met in a week is the one that week keeps.
        if (weeksKept.size() < static_cast<std::size_t>(kWeeklyKept) && weeksKept.insert(monday).second)
            continue;
        removed.push_back(day);
    }
    return removed;
}

} // namespace vx
