/*
 * Checks, copies and syncs SQLite store files, each function opening a uniquely named, read-only
 * Qt SQL connection of its own that is closed and unregistered when the function returns. Check
 * runs its tests from cheapest to dearest and stops at the first failure. CopyInPlace chains Copy
 * into a side file, then Check, Sync and a rename, so the target changes only once a copy has
 * passed all of them.
 */
#include "progress/StoreFile.h"

#include "progress/ProgressSchema.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vx {

namespace {

// A connection of its own for one call, removed when done.
class OwnConnection {
public:
    OwnConnection(const QString& path, bool readOnly)
    {
        // The atomic counter gives every connection a distinct name, so calls running at once on
        // different threads never register the same name.
        static QAtomicInteger<quint64> counter;
        name_ = QStringLiteral("vx-store-file-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        // A lock held by another writer is waited on for up to 3000 ms before a statement fails.
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
        opened_ = db.open();
    }
    ~OwnConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    bool Opened() const { return opened_; }
    QSqlDatabase Database() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    bool opened_ = false;
};

bool IsRegularFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isSymLink();
}

} // namespace

StoreFile::Verdict StoreFile::Check(const QString& path)
{
    if (!IsRegularFile(path))
        return Verdict::Missing;
    OwnConnection connection(path, true);
    if (!connection.Opened())
        return Verdict::NotAStore;
    QSqlQuery query(connection.Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Verdict::NotAStore;
    const int version = query.value(0).toInt();
    // The version is judged before any integrity check, so a newer file is reported as Newer even
    // if damaged; a plain SQLite file with user_version 0 is NotAStore.
    if (version > ProgressSchema::kCurrentVersion)
        return Verdict::Newer;
    if (version < 1)
        return Verdict::NotAStore;
    // quick_check returns the single row "ok" when it finds nothing wrong; any other first row
    // means damage.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return Verdict::NotAStore;
    if (query.value(0).toString() != QStringLiteral("ok"))
        return Verdict::Damaged;
    // Every version has the answers and completions as the first one made them.
    if (!query.exec(QStringLiteral("SELECT id, time, unit, card, word, stage, kind, verdict, response_ms FROM answers "
                                   "LIMIT 1")) ||
        !query.exec(QStringLiteral("SELECT id, time, unit, stage FROM completions LIMIT 1")))
        return Verdict::NotAStore;
    return Verdict::Usable;
}

bool StoreFile::Copy(const QString& from, const QString& to, QString* error)
{
    OwnConnection connection(from, true);
    QSqlQuery query(connection.Database());
    // The target is a bound value: no path can change what the statement does.
    const bool copied =
        connection.Opened() && query.prepare(QStringLiteral("VACUUM INTO ?")) && (query.addBindValue(to), query.exec());
    // When the connection never opened, the query has no error of its own, so the reason comes
    // from the connection.
    if (!copied && error)
        *error = connection.Opened() ? query.lastError().text() : connection.Database().lastError().text();
    return copied;
}

bool StoreFile::Whole(const QString& path)
{
    if (!IsRegularFile(path))
        return false;
    OwnConnection connection(path, true);
    QSqlQuery query(connection.Database());
    query.setForwardOnly(true);
    // integrity_check is the slower, fuller test that Check's quick_check leaves out.
    return connection.Opened() && query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next() &&
           query.value(0).toString() == QStringLiteral("ok");
}

bool StoreFile::CopyInPlace(const QString& from, const QString& to, QString* error)
{
    // For a target "a.sqlite" the copy is first written to "a.sqlite.part".
    const QString part = to + QLatin1String(kPartSuffix);
    // A leftover side file from an interrupted earlier run is removed first, because the copy may
    // only be made where no file exists.
    QFile::remove(part);
    if (!Copy(from, part, error)) {
        QFile::remove(part);
        return false;
    }
    // Check, then Sync, then rename: the bytes reach the disk before the name points at them, and
    // any failure deletes the side file and leaves `to` untouched.
    if (Check(part) != Verdict::Usable || !Sync(part) ||
        std::rename(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error)
            *error = QStringLiteral("the copy %1 did not check out").arg(part);
        QFile::remove(part);
        return false;
    }
    return true;
}

bool StoreFile::Sync(const QString& path)
{
    // O_CLOEXEC keeps the descriptor from passing to any process started while it is open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace vx
