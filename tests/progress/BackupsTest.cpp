/*
 * Covers backups of the progress store at three levels. BackupPlan decides, from a list of copy
 * days alone, which copies go and whether today's copy is still due. StoreBackups makes a day's
 * copy of the store file, lists finished copies newest first and prunes them by that plan, while
 * ProgressStore::ReplaceWith takes a copy back in or refuses it. A weekly full check on its own
 * connection leaves a SuspectMark beside a damaged file, and the next OpenStore acts on it.
 */
#include "tests/progress/ProgressFixture.h"

#include "progress/BackupPlan.h"
#include "progress/StoreBackups.h"
#include "progress/StoreFile.h"

#include <QFile>
#include <QFileInfo>

namespace vx::test {
namespace {

std::vector<QDate> Days(QDate from, int count)
{
    // Gives consecutive days starting at from; a count of zero gives an empty list.
    std::vector<QDate> days;
    for (int i = 0; i < count; ++i)
        days.push_back(from.addDays(i));
    return days;
}

// Sunday 2026-03-29 is "today" in the cases: the daily window runs from Monday 2026-03-23.
TEST(BackupPlanTest, KeepsTheLastSevenDaysAndTheNewestOfFourWeeksBefore)
{
    const QDate today(2026, 3, 29);
    // The cases show the rule. Copies within the seven days ending today stay. Before them, the
    // newest copy in each of up to four earlier weeks holding a copy stays, however old, so a lone
    // old copy is kept. A copy dated after today is never removed.
    const struct {
        const char* name;
        std::vector<QDate> made;
        std::vector<QDate> removed; // in the order ToRemove gives them: newest first
    } cases[] = {
        {"nothing made", {}, {}},
        {"a week of copies", Days(QDate(2026, 3, 23), 7), {}},
        {"one copy, long ago", {QDate(2025, 1, 1)}, {}},
        {"the day before the window is a weekly copy", Days(QDate(2026, 3, 22), 8), {}},
        {"two copies in one earlier week: the newer stays",
         {QDate(2026, 3, 20), QDate(2026, 3, 16)},
         {QDate(2026, 3, 16)}},
        {"sixty days: seven daily and four weekly", Days(QDate(2026, 1, 29), 60),
         [] {
             // Kept before the window: 03-22 (week of 03-16), 03-15, 03-08, 03-01 (Sundays); the rest goes.
             std::vector<QDate> removed;
             // Builds the expected removals newest first. It starts the day before the newest
             // weekly copy, walks back to the first copy, and skips the three older Sundays that
             // stay as weekly copies.
             for (QDate d(2026, 3, 21); d >= QDate(2026, 1, 29); d = d.addDays(-1)) {
                 if (d != QDate(2026, 3, 15) && d != QDate(2026, 3, 8) && d != QDate(2026, 3, 1))
                     removed.push_back(d);
             }
             return removed;
         }()},
        {"a copy dated ahead by a wrong clock is not removed", {QDate(2026, 4, 30)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BackupPlan::ToRemove(c.made, today), c.removed);
    }
    // Due is true while no listed copy is for today, and false once one is.
    EXPECT_TRUE(BackupPlan::Due({QDate(2026, 3, 28)}, today));
    EXPECT_FALSE(BackupPlan::Due({QDate(2026, 3, 28), today}, today));
}

class BackupsTest : public ProgressFixture {
protected:
    void Give(ProgressStore& store, int n, const QString& tag)
    {
        // Each answer gets its own word from the tag and index, so words never repeat within one
        // call.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(
                store.RecordAnswer(Answer(1, i % 22, QStringLiteral("%1-%2").arg(tag).arg(i), AnswerVerdict::Right)));
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static std::vector<QDate> ListedDays(const StoreBackups& backups)
    {
        std::vector<QDate> days;
        for (const StoreBackups::Backup& b : backups.List())
            days.push_back(b.day);
        return days;
    }
};

// A learner who works every day for sixty days, on the fake clock: one copy a day, the plan pruned as it goes,
// each copy a usable store holding the history of its day.
TEST_F(BackupsTest, DailyCopiesArePrunedToThePlanAndEachHoldsItsDay)
{
    auto store = OpenStore();
    const StoreBackups backups(store->Path());
    const QDate first = clock_.NowUtc().date();
    for (int day = 0; day < 60; ++day) {
        Give(*store, 3, QStringLiteral("day%1").arg(day));
        const QDate today = clock_.NowUtc().date();
        // Each day the copy is due before Make and no longer due after it, so List sees a new copy
        // at once.
        ASSERT_TRUE(BackupPlan::Due(ListedDays(backups), today));
        QString error;
        ASSERT_TRUE(backups.Make(today, &error)) << error.toStdString();
        EXPECT_FALSE(BackupPlan::Due(ListedDays(backups), today));
        // This is one day in milliseconds; the LL keeps the product in 64 bits.
        clock_.Advance(24LL * 3600 * 1000);
    }
    const QDate last = first.addDays(59);
    const std::vector<StoreBackups::Backup> kept = backups.List();
    // Sixty daily copies, pruned as they go, leave eleven: seven in the daily window, with front()
    // the newest and kept[6] the oldest of them, then four weekly copies.
    ASSERT_EQ(kept.size(), 11u) << "seven daily and four weekly";
    EXPECT_EQ(kept.front().day, last);
    EXPECT_EQ(kept[6].day, last.addDays(-6));
    for (const StoreBackups::Backup& b : kept) {
        SCOPED_TRACE(b.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(StoreFile::Check(b.path), StoreFile::Verdict::Usable);
        RawFile raw(b.path);
        // Each copy holds three answers for its day and every day before it: the first day's copy
        // holds 3, the tenth day's 30.
        EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT COUNT(*) FROM answers")).toInt(), 3 * (first.daysTo(b.day) + 1));
    }
    // Every Make has finished, so no .part file may be left in the backups folder.
    EXPECT_TRUE(QDir(backups.Folder()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
}

// A copy cut short is never listed; the next copy removes it. A copy that cannot be made leaves the day's
// earlier copy as it was.
TEST_F(BackupsTest, ACopyCutShortIsNeverTakenForAGoodOne)
{
    auto store = OpenStore();
    Give(*store, 5, QStringLiteral("a"));
    const StoreBackups backups(store->Path());
    const QDate today = clock_.NowUtc().date();
    ASSERT_TRUE(backups.Make(today));
    const QString made = backups.List().front().path;
    const QByteArray good = Bytes(made);
    {
        // Writes half a copy under the .part name beside the finished copy, as an interrupted Make
        // would leave it; List must still show only the finished one.
        QFile half(made + QStringLiteral(".part"));
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(good.left(good.size() / 2));
    }
    ASSERT_EQ(backups.List().size(), 1u);

    // Make fails for a store path that does not exist, and the day's copy already made keeps its
    // bytes.
    const StoreBackups missing(folder_.path() + QStringLiteral("/data/voxtera/no-such.sqlite"));
    EXPECT_FALSE(missing.Make(today));
    EXPECT_EQ(Bytes(made), good);

    Give(*store, 5, QStringLiteral("b"));
    // A second Make on the same day replaces that day's copy, now with all ten answers, and
    // removes the leftover .part file.
    ASSERT_TRUE(backups.Make(today));
    EXPECT_FALSE(QFile::exists(made + QStringLiteral(".part")));
    RawFile raw(made);
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT COUNT(*) FROM answers")).toInt(), 10) << "the day's copy renewed";
}

// A restore takes the copy in, keeps the file it replaced, and taking that file in undoes it; the answers
// waiting in memory are not lost on the way.
TEST_F(BackupsTest, ARestoreIsWholeAndCanBeUndone)
{
    auto store = OpenStore();
    Give(*store, 4, QStringLiteral("old"));
    const StoreBackups backups(store->Path());
    ASSERT_TRUE(backups.Make(clock_.NowUtc().date()));
    Give(*store, 6, QStringLiteral("new"));
    ASSERT_EQ(store->Answers().size(), 10u);

    QString kept;
    // ReplaceWith puts the backup in place of the store file and reports, through kept, the path
    // of the file it replaced, in the store's folder. The reopened store holds the backup's four
    // answers and takes new ones.
    ASSERT_EQ(store->ReplaceWith(backups.List().front().path, &kept), ProgressStore::Replaced::Done);
    EXPECT_TRUE(store->Ready());
    EXPECT_EQ(store->Answers().size(), 4u);
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(store->Path()).absolutePath());
    Give(*store, 1, QStringLiteral("after"));
    EXPECT_EQ(store->Answers().size(), 5u);

    QString keptAgain;
    // Restoring the kept file brings back its ten answers. The file it replaces, which holds the
    // answer given after the first restore, is kept under a new name, is itself a usable store,
    // and no trouble is reported.
    ASSERT_EQ(store->ReplaceWith(kept, &keptAgain), ProgressStore::Replaced::Done);
    EXPECT_EQ(store->Answers().size(), 10u) << "undone";
    EXPECT_NE(keptAgain, kept);
    EXPECT_EQ(StoreFile::Check(keptAgain), StoreFile::Verdict::Usable);
    EXPECT_TRUE(told_.empty());
}

// A file that is not a history of this program, or one it cannot read, is refused and changes nothing.
TEST_F(BackupsTest, AForeignOrDamagedFileIsRefusedAndChangesNothing)
{
    auto store = OpenStore();
    Give(*store, 7, QStringLiteral("mine"));
    const QString base = folder_.path();
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // Builds an SQLite file from the given statements through a raw connection.
    const auto database = [](const QString& path, const QStringList& statements) {
        RawFile raw(path);
        for (const QString& sql : statements)
            EXPECT_TRUE(raw.Exec(sql)) << sql.toStdString();
        return path;
    };
    QString good;
    {
        const StoreBackups backups(store->Path());
        EXPECT_TRUE(backups.Make(clock_.NowUtc().date()));
        good = backups.List().front().path;
    }
    QByteArray damaged = Bytes(good);
    // Overwrites the 4096 bytes starting at offset 4096 and keeps the size, so the first 4096
    // bytes, which hold the header, are as they were.
    damaged.replace(4096, 4096, QByteArray(4096, '\x5a'));
    // A database without an answers table is not a store. One with it and a user_version above
    // this program's is Newer, and a byte-damaged copy is Damaged.
    const struct {
        const char* name;
        QString path;
        ProgressStore::Replaced expected;
    } cases[] = {
        {"no such file", base + QStringLiteral("/none.sqlite"), ProgressStore::Replaced::NotAStore},
        {"a text file", write(base + QStringLiteral("/notes.txt"), "not a history\n"),
         ProgressStore::Replaced::NotAStore},
        {"an empty file", write(base + QStringLiteral("/empty.sqlite"), QByteArray()),
         ProgressStore::Replaced::NotAStore},
        {"another program's database",
         database(base + QStringLiteral("/other.sqlite"), {QStringLiteral("CREATE TABLE t (x)")}),
         ProgressStore::Replaced::NotAStore},
        {"a newer version's history",
         database(base + QStringLiteral("/newer.sqlite"),
                  {QStringLiteral("CREATE TABLE answers (x)"), QStringLiteral("PRAGMA user_version = 99")}),
         ProgressStore::Replaced::Newer},
        {"a damaged copy", write(base + QStringLiteral("/damaged.sqlite"), damaged), ProgressStore::Replaced::Damaged},
    };
    // The store's bytes are taken once. Every refusal must leave them, the seven answers and kept
    // as they were, and create no before-restore file beside the store.
    const QByteArray before = Bytes(store->Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString kept = QStringLiteral("untouched");
        EXPECT_EQ(store->ReplaceWith(c.path, &kept), c.expected);
        EXPECT_EQ(kept, QStringLiteral("untouched"));
        EXPECT_EQ(store->Answers().size(), 7u);
        EXPECT_EQ(Bytes(store->Path()), before);
        EXPECT_EQ(QDir(QFileInfo(store->Path()).absolutePath()).entryList({QStringLiteral("*before-restore*")}).size(),
                  0);
    }
}

// The weekly check runs in full on its own connection; damage it finds is acted on at the next opening, which
// moves the file aside and tells the learner once.
TEST_F(BackupsTest, TheWeeklyCheckFindsDamageForTheNextStart)
{
    {
        // The store closes at the end of this block, so the check and the byte edits below work on
        // a file no connection holds. The 400 answers make the file run past the pages that
        // opening reads.
        auto store = OpenStore();
        Give(*store, 400, QStringLiteral("w"));
    }
    const StoreBackups backups(DefaultFile());
    const QDate today = clock_.NowUtc().date();
    // The check is due when none has run. After one runs today it is next due seven days later,
    // and a day before the noted run also counts as due.
    EXPECT_TRUE(backups.CheckDue(today));
    EXPECT_TRUE(backups.RunCheck(today));
    EXPECT_FALSE(backups.CheckDue(today.addDays(6)));
    EXPECT_TRUE(backups.CheckDue(today.addDays(7)));
    EXPECT_TRUE(backups.CheckDue(today.addDays(-1))) << "a date noted by a wrong clock";

    // The last page overwritten: opening reads only the first pages, so it would not see it.
    QByteArray bytes = Bytes(DefaultFile());
    const qsizetype pageSize = 4096;
    // The file is rewritten whole with only its last 4096 bytes changed.
    bytes.replace(bytes.size() - pageSize, pageSize, QByteArray(pageSize, '\x33'));
    {
        QFile f(DefaultFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The full check reads that page, reports failure and leaves the SuspectMark file beside the
    // store.
    EXPECT_FALSE(backups.RunCheck(today.addDays(7)));
    EXPECT_TRUE(QFile::exists(StoreFile::SuspectMark(DefaultFile())));

    // Opening finds the mark, moves the file aside and tells the learner once with Damaged. It
    // then removes the mark and starts an empty store.
    auto store = OpenStore();
    EXPECT_TRUE(store->Ready());
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].trouble, StoreTrouble::Damaged);
    EXPECT_FALSE(QFile::exists(StoreFile::SuspectMark(DefaultFile())));
    EXPECT_TRUE(store->Answers().empty());
}

} // namespace
} // namespace vx::test
