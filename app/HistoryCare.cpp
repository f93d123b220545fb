/*
 * Keeps the history file backed up around a run. Start launches one worker that makes a backup
 * when one is due and runs the check when it is due. Finish joins that worker, then renews the
 * day's copy if this run wrote answers.
 */
#include "app/HistoryCare.h"

#include "progress/BackupPlan.h"
#include "progress/StoreBackups.h"

namespace vx {

HistoryCare::HistoryCare(ProgressStore& store) : store_(store) { }

HistoryCare::~HistoryCare()
{
    if (worker_.joinable())
        worker_.join();
}

QDate HistoryCare::Today() const
{
    return store_.Clock().NowLocal().date();
}

bool HistoryCare::Cared() const
{
    // Only an open, writable store at exactly the path that was asked for is looked after.
    return store_.Ready() && !store_.ReadOnly() && store_.Path() == store_.AskedPath();
}

void HistoryCare::Start()
{
    if (started_ || !Cared())
        return;
    started_ = true;
    // Everything the worker needs is copied in: it touches neither the store nor its clock.
    worker_ = std::thread([path = store_.Path(), today = Today()] {
        const StoreBackups backups(path);
        std::vector<QDate> made;
        for (const StoreBackups::Backup& b : backups.List())
            made.push_back(b.day);
        if (BackupPlan::Due(made, today))
            backups.Make(today);
        if (backups.CheckDue(today))
            backups.RunCheck(today);
    });
}

void HistoryCare::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    // The worker is joined first, so its backup never runs alongside the final copy.
    if (worker_.joinable())
        worker_.join();
    if (Cared() && store_.Written() > 0)
        StoreBackups(store_.Path()).Make(Today());
}

} // namespace vx
