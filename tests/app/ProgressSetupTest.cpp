/*
 * Tests three parts of the progress history: how opening the store reports a failure, how answers
 * kept only in memory are offered as CSV at exit, and how HistoryCare makes and renews the day's
 * copy. A FakePlatform records each message box shown and supplies the learner's answers to them.
 * A FakeProgressClock fixes the time, so backup names and days can be predicted. The boxes are
 * checked around QCoreApplication::processEvents, because the store shows them from the event loop
 * and not during the call that met the trouble.
 */
#include "app/ProgressSetup.h"
#include "app/HistoryCare.h"
#include "platform/fake/FakePlatform.h"
#include "progress/FakeProgressClock.h"
#include "progress/StoreBackups.h"
#include "text/Catalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx {
namespace {

// Each call makes an answer whose word is "word-i", so a test can find a given answer in the CSV
// or in a copy. The card is i % 22, which keeps it between 0 and 21.
AnswerRecord SomeAnswer(int i)
{
    AnswerRecord a;
    a.unit = 1;
    a.card = i % 22;
    a.word = QStringLiteral("word-%1").arg(i);
    a.kind = AnswerKind::Typed;
    a.stage = StudyStage::Typing;
    a.verdict = AnswerVerdict::Right;
    return a;
}

// The learner hears of trouble with the history once, in the catalog's words, after the step has run (the box
// waits for the event loop), and the answers keep coming.
TEST(ProgressSetupTest, TroubleIsToldOnceThroughTheMessageBoxAfterTheStep)
{
    platform::FakePlatform fake;
    QTemporaryDir folder;
    // The clock stands at 08:30:15 UTC. That is where the "-2026-04-01-083015" in the moved-aside
    // file's name at 241 comes from.
    FakeProgressClock clock(QDateTime(QDate(2026, 4, 1), QTime(8, 30, 15), Qt::UTC));
    struct Case {
        const char* name;
        std::function<QString()> prepare; // returns the store's path
        std::function<QString()> expected;
    };
    const QString base = folder.path();
    const std::vector<Case> cases = {
        {"cannot open",
         [&] {
             // A plain file named "blocked" means the folders below it can never be created, so
             // opening the store fails.
             QFile blocker(base + QStringLiteral("/blocked"));
             EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
             return base + QStringLiteral("/blocked/voxtera/progress.sqlite");
         },
         [&] { return texts::ProgressCannotOpen(base + QStringLiteral("/blocked/voxtera/progress.sqlite")); }},
        {"damaged",
         [&] {
             EXPECT_TRUE(QDir().mkpath(base + QStringLiteral("/damaged")));
             QFile garbage(base + QStringLiteral("/damaged/progress.sqlite"));
             EXPECT_TRUE(garbage.open(QIODevice::WriteOnly));
             // 4096 bytes of 'x' are not a SQLite file, so the store finds a damaged file rather
             // than one it cannot open.
             garbage.write(QByteArray(4096, 'x'));
             return base + QStringLiteral("/damaged/progress.sqlite");
         },
         [&] {
             return texts::ProgressDamaged(base + QStringLiteral("/damaged/progress-damaged-2026-04-01-083015.sqlite"));
         }},
    };
    // Each case starts from an empty box list. It opens the store, records three answers, then
    // requires no box before the event loop runs, exactly one box after it, and still only one
    // after a further answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messageBox.shown.clear();
        auto store = OpenProgressStore(clock, c.prepare());
        for (int i = 0; i < 3; ++i)
            store->RecordAnswer(SomeAnswer(i));
        EXPECT_TRUE(fake.messageBox.shown.empty()) << "not in the middle of the step";
        QCoreApplication::processEvents();
        ASSERT_EQ(fake.messageBox.shown.size(), 1u);
        EXPECT_EQ(fake.messageBox.shown[0].text, c.expected());
        EXPECT_EQ(fake.messageBox.shown[0].style, StyleWord(box::Exclamation));
        store->RecordAnswer(SomeAnswer(9));
        QCoreApplication::processEvents();
        EXPECT_EQ(fake.messageBox.shown.size(), 1u) << "once";
    }
}

// Answers the file never took are offered as CSV at the end of the run: saved where the learner says, or
// nothing written when the learner declines; a run whose answers were all written asks nothing.
TEST(ProgressSetupTest, AnswersLeftInMemoryAreOfferedAsCsvAtExit)
{
    platform::FakePlatform fake;
    QTemporaryDir folder;
    FakeProgressClock clock(QDateTime(QDate(2026, 4, 1), QTime(8, 30, 15), Qt::UTC));
    const QString csv = folder.path() + QStringLiteral("/kept.csv");
    // The same blocking file as above, so this store never writes and its three answers stay in
    // memory.
    QFile blocker(folder.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    auto stuck = OpenProgressStore(clock, folder.path() + QStringLiteral("/blocked/progress.sqlite"));
    for (int i = 0; i < 3; ++i)
        stuck->RecordAnswer(SomeAnswer(i));
    // The event loop shows the opening failure's box here, and the list is cleared so that only
    // the exit offer is counted below.
    QCoreApplication::processEvents();
    fake.messageBox.shown.clear();

    int asked = 0;
    const auto choose = [&] {
        ++asked;
        return csv;
    };
    // The learner answers No: the choose callback is never called, no file is written, the call
    // returns false, and the one box gives the count as "3".
    fake.messageBox.answers = {static_cast<int>(Answer::No)};
    EXPECT_FALSE(OfferToSaveWaitingAnswers(*stuck, choose));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(csv));
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake.messageBox.shown[0].text, texts::ProgressUnsavedAtExit(QStringLiteral("3")));

    // The learner answers Yes: the path is asked for once and the CSV is written there.
    fake.messageBox.answers = {static_cast<int>(Answer::Yes)};
    EXPECT_TRUE(OfferToSaveWaitingAnswers(*stuck, choose));
    EXPECT_EQ(asked, 1);
    QFile saved(csv);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    // Splitting at '\n' gives five pieces: the header, three answers and the empty piece after the
    // final newline. lines[3] is therefore the third answer, which is "word-2".
    ASSERT_EQ(lines.size(), 5) << "the header, three answers and the end";
    EXPECT_TRUE(lines[3].contains("word-2"));

    fake.messageBox.shown.clear();
    // This store's folder can be created, so its answer is written and there is nothing to offer:
    // the call returns true without a box.
    auto fine = OpenProgressStore(clock, folder.path() + QStringLiteral("/fine/progress.sqlite"));
    fine->RecordAnswer(SomeAnswer(1));
    EXPECT_TRUE(OfferToSaveWaitingAnswers(*fine, choose));
    EXPECT_TRUE(fake.messageBox.shown.empty());
}

// The upkeep of a run on the fake clock: the day's copy made once the worker ran (not at all when one was
// made today), renewed at the end of a run that wrote answers, never for a read-only store.
TEST(HistoryCareTest, TheDaysCopyIsMadeOnceAndRenewedWhenTheRunWroteAnswers)
{
    QTemporaryDir folder;
    // 22:30 UTC with the clock's 3 * 3600 seconds added is 01:30 on 2 April. The copy must
    // therefore carry the local day, not the UTC day 1 April.
    FakeProgressClock clock(QDateTime(QDate(2026, 4, 1), QTime(22, 30), Qt::UTC), 3 * 3600);
    const QString path = folder.path() + QStringLiteral("/progress.sqlite");
    const QDate localToday(2026, 4, 2); // 01:30 in the learner's zone
    // Counts the rows of answers in a copy through a connection of its own, and gives -1 when the
    // copy cannot be opened or queried. The handle is reset before removeDatabase so that the
    // connection is no longer in use.
    const auto answersIn = [](const QString& copy) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("care-check"));
        db.setDatabaseName(copy);
        int n = -1;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM answers")) && q.next())
                n = q.value(0).toInt();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("care-check"));
        return n;
    };
    {
        // First run: one answer is written, then Start and Finish leave exactly one copy, dated
        // the local day and holding that answer.
        auto store = OpenProgressStore(clock, path);
        store->RecordAnswer(SomeAnswer(1));
        HistoryCare care(*store);
        care.Start();
        care.Finish();
        const auto made = StoreBackups(path).List();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].day, localToday);
        EXPECT_EQ(answersIn(made[0].path), 1);
        EXPECT_FALSE(StoreBackups(path).CheckDue(localToday)) << "the weekly check ran too";
    }
    {
        // Second run on the same day: Start makes no new copy, and the two answers written during
        // the run make Finish renew the copy to 3 rows.
        auto store = OpenProgressStore(clock, path);
        HistoryCare care(*store);
        care.Start();
        store->RecordAnswer(SomeAnswer(2));
        store->RecordAnswer(SomeAnswer(3));
        care.Finish();
        EXPECT_EQ(answersIn(StoreBackups(path).List().at(0).path), 3) << "renewed at the end";
    }
    {
        // The third argument opens the store read-only, as the message below says. The answer
        // recorded here must not reach the copy, which still holds 3.
        auto store = OpenProgressStore(clock, path, true);
        store->RecordAnswer(SomeAnswer(4));
        HistoryCare care(*store);
        care.Start();
        care.Finish();
        EXPECT_EQ(answersIn(StoreBackups(path).List().at(0).path), 3) << "a read-only run makes no copy";
    }
}

} // namespace
} // namespace vx
