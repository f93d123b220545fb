/*
 * Keeps dated copies of the store file in a "backups" folder beside it, and runs a periodic
 * soundness check of the store. Make, List and Prune share the one name per day that PathOf
 * builds: Make copies the store under that name and then prunes, and List finds copies by that
 * same pattern. CheckDue reads the day noted in the "last-check" file. RunCheck tests the store,
 * leaves a suspect mark when it is not whole, and notes today's day.
 */
#include "progress/StoreBackups.h"

#include "progress/BackupPlan.h"
#include "progress/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace vx {

namespace {

constexpr char kDayFormat[] = "yyyy-MM-dd";
constexpr char kCheckedName[] = "last-check";

} // namespace

StoreBackups::StoreBackups(QString storePath)
    : storePath_(std::move(storePath)), folder_(QFileInfo(storePath_).absolutePath() + QStringLiteral("/backups"))
{
}

QString StoreBackups::PathOf(QDate day) const
{
    // For a store ".../progress.sqlite" this gives ".../backups/progress-yyyy-MM-dd.sqlite".
    // completeBaseName drops only the last suffix, so a store "a.b.sqlite" keeps "a.b" as its
    // base.
    return folder_ + QLatin1Char('/') + QFileInfo(storePath_).completeBaseName() + QLatin1Char('-') +
           day.toString(QLatin1String(kDayFormat)) + QLatin1Char('.') + QFileInfo(storePath_).suffix();
}

std::vector<StoreBackups::Backup> StoreBackups::List() const
{
    // The base and suffix are escaped and the pattern is anchored, so only names PathOf could
    // build match; leftover part files and the last-check note are passed over.
    const QRegularExpression name(QStringLiteral("^%1-(\\d{4}-\\d{2}-\\d{2})\\.%2$")
                                      .arg(QRegularExpression::escape(QFileInfo(storePath_).completeBaseName()),
                                           QRegularExpression::escape(QFileInfo(storePath_).suffix())));
    std::vector<Backup> backups;
    for (const QFileInfo& file : QDir(folder_).entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = name.match(file.fileName());
        if (!match.hasMatch())
            continue;
        const QDate day = QDate::fromString(match.captured(1), QLatin1String(kDayFormat));
        // A name with the right digits but no real day, such as month 13, is skipped.
        if (day.isValid())
            backups.push_back(Backup{day, file.absoluteFilePath(), file.size()});
    }
    // Newest first.
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) { return a.day > b.day; });
    return backups;
}

bool StoreBackups::Make(QDate day, QString* error) const
{
    if (!QDir().mkpath(folder_)) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(folder_);
        return false;
    }
    // What a copy cut short left behind.
    for (const QString& left : QDir(folder_).entryList({QStringLiteral("*") + QLatin1String(StoreFile::kPartSuffix)}))
        QFile::remove(folder_ + QLatin1Char('/') + left);
    // Only a copy that checks out, and is on the disk, takes the day's name.
    if (!StoreFile::CopyInPlace(storePath_, PathOf(day), error))
        return false;
    // Pruning runs only after a copy succeeded, so a failed copy never costs an older backup.
    Prune(day);
    return true;
}

void StoreBackups::Prune(QDate today) const
{
    std::vector<QDate> made;
    for (const Backup& b : List())
        made.push_back(b.day);
    for (const QDate& day : BackupPlan::ToRemove(made, today))
        QFile::remove(PathOf(day));
}

bool StoreBackups::CheckDue(QDate today) const
{
    QFile noted(folder_ + QLatin1Char('/') + QLatin1String(kCheckedName));
    // A missing note, as on the first run, means a check is due.
    if (!noted.open(QIODevice::ReadOnly))
        return true;
    const QDate last = QDate::fromString(QString::fromLatin1(noted.read(32)).trimmed(), QLatin1String(kDayFormat));
    // A date ahead of today comes from a clock that was wrong: check again.
    return !last.isValid() || last > today || last.daysTo(today) >= BackupPlan::kCheckEveryDays;
}

bool StoreBackups::RunCheck(QDate today) const
{
    // A missing store counts as whole, since there is nothing to check.
    const bool whole = !QFileInfo::exists(storePath_) || StoreFile::Whole(storePath_);
    if (!whole) {
        // The next opening checks in full and moves the file aside; the lesson in progress is not disturbed.
        QFile mark(StoreFile::SuspectMark(storePath_));
        mark.open(QIODevice::WriteOnly);
    }
    // The day is noted even when the store is not whole. QSaveFile means a write that is cut short
    // leaves the old note in place.
    QDir().mkpath(folder_);
    QSaveFile noted(folder_ + QLatin1Char('/') + QLatin1String(kCheckedName));
    if (noted.open(QIODevice::WriteOnly)) {
        noted.write(today.toString(QLatin1String(kDayFormat)).toLatin1());
        noted.commit();
    }
    return whole;
}

} // namespace vx
