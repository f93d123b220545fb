#pragma once
// Which backups of the learner's history to make and keep, by the learner's local days: one a day at most (the
// day's copy is renewed when a run that gave answers ends), every day's copy of the last week, and the newest
// copy of each of the four weeks before it that have one.
#include <QDate>

#include <vector>

namespace vx {

class BackupPlan {
public:
    static constexpr int kDailyKept = 7;
    static constexpr int kWeeklyKept = 4;
    // A full integrity check of the file runs in the background at most this often.
    static constexpr int kCheckEveryDays = 7;

    // True when no copy was made on `today`.
    static bool Due(const std::vector<QDate>& made, QDate today);
    // The copies to remove from `made` (any order), so that what is left is what the plan keeps.
    static std::vector<QDate> ToRemove(std::vector<QDate> made, QDate today);
};

} // namespace vx
