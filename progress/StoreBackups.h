#pragma once
// Copies of the learner's history in a `backups` folder beside the file, one per local day
// (`progress-2026-12-14.sqlite`), made through SQLite so that a file in use copies consistently, checked, and
// only then renamed into place: a copy cut short (a crash, kill -9) is never listed or restored. The plan of
// what to keep is BackupPlan's. Safe to run on a worker thread: it opens connections of its own.
#include <QDate>
#include <QString>

#include <vector>

namespace vx {

class StoreBackups {
public:
    struct Backup {
        QDate day;
        QString path;
        qint64 bytes = 0;
    };

    explicit StoreBackups(QString storePath);

    QString Folder() const { return folder_; }
    // The copies there, newest first.
    std::vector<Backup> List() const;
    // Makes, or renews, the copy of `day`; prunes what the plan no longer keeps. False, with the reason, when
    // no copy could be made (the copy of that day, if any, is then left as it was).
    bool Make(QDate day, QString* error = nullptr) const;
    // Removes the copies the plan does not keep on `today`.
    void Prune(QDate today) const;

    // The weekly full check of the store file: due when none ran in the last BackupPlan::kCheckEveryDays.
    bool CheckDue(QDate today) const;
    // Runs it on a connection of its own; when it finds damage, the store's next opening checks in full and
    // moves the file aside. Notes the day it ran.
    bool RunCheck(QDate today) const;

private:
    QString PathOf(QDate day) const;

    QString storePath_;
    QString folder_;
};

} // namespace vx
