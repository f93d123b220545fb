/*
 * Tests the statistics window and the backups window it opens, each over a progress store in a
 * temporary folder with a clock the test sets. The fixture's clock reads 15:00 UTC on 2 March 2026
 * with a three-hour offset, so the learner's local time is 18:00, and local dates are UTC times
 * moved three hours. Stores are filled with generated history or with answers recorded step by
 * step, and the tests then read what the window shows: empty states, daily charts, hardest words,
 * due reviews, exports and restores. Message boxes are recorded, and answers queued in advance
 * settle each confirmation.
 */
#include "dialogs/StatisticsForm.h"
#include "dialogs/BackupsForm.h"
#include "dialogs/DialogLook.h"
#include "platform/fake/FakePlatform.h"
#include "practice/LessonStages.h"
#include "progress/AnswerRecorder.h"
#include "progress/CsvExport.h"
#include "progress/FakeProgressClock.h"
#include "progress/GeneratedHistory.h"
#include "progress/ProgressStore.h"
#include "progress/StoreBackups.h"
#include "review/ReviewSchedule.h"
#include "text/Catalog.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace vx {
namespace {

class StatisticsFormTest : public ::testing::Test {
protected:
    // Every store lives in this folder, so the test stops if the folder could not be made.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    std::unique_ptr<ProgressStore> Store(const QString& name = QStringLiteral("progress.sqlite"))
    {
        // Each call opens a new store on the named file with the shared clock; two calls with the
        // same name open the same file.
        return std::make_unique<ProgressStore>(ProgressStore::Options{folder_.path() + '/' + name, &clock_, {}});
    }

    platform::FakePlatform fake_;
    QTemporaryDir folder_;
    // The second argument is the learner's offset from UTC in seconds, three hours here.
    FakeProgressClock clock_{QDateTime(QDate(2026, 3, 2), QTime(15, 0), Qt::UTC), 3 * 3600};
};

TEST_F(StatisticsFormTest, EmptyOrMissingHistoryShowsAFriendlyWordAndNoExport)
{
    auto empty = Store();
    // The cast gives both elements the type ProgressStore*, so the braced list deduces a single
    // element type; null means there is no store at all.
    for (ProgressStore* store : {empty.get(), static_cast<ProgressStore*>(nullptr)}) {
        StatisticsForm form(store);
        EXPECT_TRUE(form.ShowsEmptyState());
        EXPECT_FALSE(form.CanExport());
        EXPECT_FALSE(form.HasCharts()) << "no empty axes";
        QStringList texts;
        for (const QLabel* label : form.findChildren<QLabel*>())
            texts << label->text();
        // A store without answers reads StatsEmpty, and no store at all reads StatsUnavailable.
        const Message<0> expected = store ? texts::StatsEmpty : texts::StatsUnavailable;
        EXPECT_TRUE(texts.contains(LabelText(expected)));
    }
}

TEST_F(StatisticsFormTest, FilledHistoryShowsItsDaysWordsAndRussianNumbers)
{
    auto store = Store();
    ASSERT_TRUE(store->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 60, 6000, 5)));
    const ProgressStatistics s = store->Statistics();
    StatisticsForm form(store.get());
    ASSERT_FALSE(form.ShowsEmptyState());
    EXPECT_TRUE(form.CanExport());

    // The summary groups thousands and uses the decimal comma: "6 0xx" and "7x,x".
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    // Russian grouping puts a no-break space, U+00A0, between the thousands, which the next line
    // checks.
    EXPECT_TRUE(form.SummaryText().contains(ru.toString(s.totalAnswers))) << form.SummaryText().toStdString();
    EXPECT_TRUE(ru.toString(s.totalAnswers).contains(QChar(0x00A0)));
    EXPECT_TRUE(form.SummaryText().contains(QLatin1Char(',')));

    // Thirty days stacked, right first; each day's bars sum to its answers.
    ASSERT_TRUE(form.HasCharts());
    // Three series, in the order right, late, wrong.
    const QStringList sets = form.PerDaySets();
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0], texts::StatsRight());
    EXPECT_EQ(sets[2], texts::StatsWrong());
    const QList<qreal> right = form.PerDayValues(0);
    const QList<qreal> late = form.PerDayValues(1);
    const QList<qreal> wrong = form.PerDayValues(2);
    ASSERT_EQ(right.size(), 30);
    ASSERT_EQ(late.size(), 30);
    ASSERT_EQ(wrong.size(), 30);
    // Each day's value in each series equals that day's count in the store's own statistics.
    for (int day = 0; day < 30; ++day) {
        const DayProgress& d = s.days[static_cast<std::size_t>(day)];
        EXPECT_EQ(right[day], d.right);
        EXPECT_EQ(late[day], d.late);
        EXPECT_EQ(wrong[day], d.wrong);
    }

    // Fifteen words, the most missed first, with their last answer's day and verdict.
    ASSERT_EQ(form.HardestRows(), 15);
    // Column 0 of the first row holds the most missed word.
    EXPECT_EQ(form.HardestCell(0, 0), s.hardest[0].word);
    const QString last = form.HardestCell(0, 2);
    // Column 2 begins with the last answer's date moved by the three-hour offset, so an answer
    // late in the UTC day falls on the learner's next date.
    EXPECT_TRUE(last.startsWith(ru.toString(s.hardest[0].lastTime.addSecs(3 * 3600).date(), "dd.MM.yyyy")));
}

TEST_F(StatisticsFormTest, WithAScheduleShowsTheDueCountsAndEachWordsNextReview)
{
    auto store = Store();
    ASSERT_TRUE(store->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 10, 300, 5)));
    // Learner's time 18:00 on 2 March: one word overdue, one due late tonight, one in three days, one in a month.
    const qint64 now = clock_.NowUtc().toSecsSinceEpoch();
    // Due times are relative to now, which is 18:00 local time on 2 March.
    const struct {
        const char* word;
        qint64 due;
    } words[] = {{"rollback", now + 30 * 86400},
                 {"hotfix", now - 2 * 86400},
                 {"outage", now + 3 * 86400},
                 {"release", now + 5 * 3600}};
    for (const auto& w : words)
        ASSERT_TRUE(store->KeepSchedule(ScheduleRecord{QString::fromUtf8(w.word), 1, 0, 5.0, 5.0, now - 86400, w.due}));
    review::ReviewSchedule schedule(*store);

    // Passing a schedule as the third argument adds the due counts and the schedule table.
    StatisticsForm form(store.get(), nullptr, &schedule);
    EXPECT_TRUE(form.SummaryText().contains(texts::StatsDue(2, 1))) << form.SummaryText().toStdString();
    ASSERT_EQ(form.ScheduleRows(), 4);
    // Soonest first; what is already due reads as today.
    const QStringList expected[] = {{"hotfix", "02.03.2026"},
                                    {"release", "02.03.2026"},
                                    {"outage", "05.03.2026"},
                                    {"rollback", "01.04.2026"}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(form.ScheduleCell(row, 0), expected[row][0]) << "row " << row;
        EXPECT_EQ(form.ScheduleCell(row, 1), expected[row][1]) << "row " << row;
    }

    // Without a schedule the window is as it was.
    StatisticsForm plain(store.get());
    // Without a schedule there are no schedule rows, and the summary stays on one line.
    EXPECT_EQ(plain.ScheduleRows(), 0);
    EXPECT_FALSE(plain.SummaryText().contains(QLatin1Char('\n')));
}

// A learner on the fake clock in their own time zone, who learns a unit at 18:00 and reviews every day at
// their own hour.
struct ZonedLearner {
    ZonedLearner(const QString& path, const char* zone, QTime reviewHour)
        : clock(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC), QTimeZone(zone)),
          store(ProgressStore::Options{path, &clock, {}}),
          schedule(store),
          reviewAt(reviewHour)
    {
        // Recorded answers go into the store, and the schedule receives them as the listener.
        answers.UseStore(&store);
        answers.UseListener(&schedule);
    }
    // A local day and time in the learner's zone become a UTC instant on the clock.
    void SetLocal(QDate day, QTime time) { clock.Set(QDateTime(day, time, clock.TimeZone()).toUTC()); }
    void Answer(int card, const QString& word, int stage, AnswerKind kind, AnswerVerdict verdict)
    {
        answers.Asked(1, card, word, stage, kind);
        // The clock moves between question and verdict, so each answer takes time.
        clock.Advance(4000);
        answers.Judged(verdict);
    }

    // Members are built in declaration order: the clock must exist before the store takes its
    // address, and the store before the schedule that is built on it.
    FakeProgressClock clock;
    ProgressStore store;
    review::ReviewSchedule schedule;
    AnswerRecorder answers;
    QTime reviewAt;
};

// The same answers on the same days, one learner in Berlin reviewing at 07:30, the other in New York at 22:45;
// both zones change to summer time within the six weeks, on different dates. The words are due on the same
// dates for both.
TEST_F(StatisticsFormTest, MorningAndEveningLearnersWithTheSameAnswersSeeTheSameNextReviews)
{
    const QStringList words = {QStringLiteral("deploy"), QStringLiteral("rollback"), QStringLiteral("incident"),
                               QStringLiteral("latency")};
    // Each word's answers in its reviews, in turn: "rollback" forgotten once, "latency" once late.
    const QHash<QString, QList<AnswerVerdict>> reviewAnswers = {
        {QStringLiteral("rollback"), {AnswerVerdict::Right, AnswerVerdict::Wrong}},
        {QStringLiteral("latency"), {AnswerVerdict::RightLate}},
    };
    ZonedLearner morning(folder_.path() + "/morning.sqlite", "Europe/Berlin", QTime(7, 30));
    ZonedLearner evening(folder_.path() + "/evening.sqlite", "America/New_York", QTime(22, 45));
    const QDate first(2026, 3, 2);
    QHash<QString, QStringList> dates; // word -> each learner's next review date
    for (ZonedLearner* learner : {&morning, &evening}) {
        learner->SetLocal(first, QTime(18, 0));
        for (int stage : {kIntroStage, kPhraseChoiceStage, kWordChoiceStage, kTypingStage}) {
            // The intro stage asks for a gap letter and the typing stage for a typed word; the two
            // choice stages ask for a choice by ear.
            const AnswerKind kind = stage == kIntroStage    ? AnswerKind::GapLetter
                                    : stage == kTypingStage ? AnswerKind::Typed
                                                            : AnswerKind::ChoiceByEar;
            for (int card = 0; card < words.size(); ++card)
                learner->Answer(card, words[card], stage, kind, AnswerVerdict::Right);
        }
        learner->answers.StageDone(1, kTypingStage);

        QHash<QString, int> asked;
        int reviews = 0;
        for (int day = 1; day <= 40; ++day) {
            // Each day, at the learner's own hour, every word due at that moment is reviewed.
            learner->SetLocal(first.addDays(day), learner->reviewAt);
            for (const review::ReviewWord& w : learner->schedule.DueNow()) {
                const QList<AnswerVerdict> list = reviewAnswers.value(w.word);
                // n counts the word's earlier reviews and picks its next scripted verdict.
                const int n = asked[w.word]++;
                // Past the end of its script, every answer is right: rollback answers Right, then
                // Wrong; latency answers RightLate; and the other words always answer Right.
                const AnswerVerdict verdict = n < list.size() ? list[n] : AnswerVerdict::Right;
                learner->Answer(w.card, w.word, kWordChoiceStage, AnswerKind::ChoiceByEar, verdict);
                // Each review is a choice answer with the scripted verdict, followed by a typed
                // answer that is right.
                learner->Answer(w.card, w.word, kTypingStage, AnswerKind::Typed, AnswerVerdict::Right);
                ++reviews;
            }
        }
        // Read at noon on day 41, after the last review day.
        learner->SetLocal(first.addDays(41), QTime(12, 0));
        StatisticsForm form(&learner->store, nullptr, &learner->schedule);
        ASSERT_EQ(form.ScheduleRows(), words.size());
        for (int row = 0; row < form.ScheduleRows(); ++row)
            dates[form.ScheduleCell(row, 0)] << form.ScheduleCell(row, 1);
        // Prints the review count, which is not asserted.
        std::printf("[ figures  ] %s: %d reviews in 40 days\n", qPrintable(learner->clock.TimeZone().id()), reviews);
    }
    for (const QString& word : words) {
        ASSERT_EQ(dates[word].size(), 2) << word.toStdString();
        // Both learners, in different zones and at different hours, must see each word due on the
        // same date.
        EXPECT_EQ(dates[word][0].toStdString(), dates[word][1].toStdString()) << word.toStdString();
    }
    // Forgetting rollback once moves its date away from deploy's, which was always answered right.
    EXPECT_NE(dates[QStringLiteral("deploy")], dates[QStringLiteral("rollback")]);
}

TEST_F(StatisticsFormTest, ExportWritesTheHistoryToThePickedFileAndSaysSo)
{
    auto store = Store();
    ASSERT_TRUE(store->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 10, 200, 3)));
    StatisticsForm form(store.get());
    const QString path = folder_.path() + QStringLiteral("/history.csv");

    // An empty path writes no file and shows no message.
    form.ChooseExportPath = [] { return QString(); }; // the learner cancelled
    form.Export();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(fake_.messageBox.shown.empty());

    form.ChooseExportPath = [&] { return path; };
    form.ClickExport();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly what CsvExport::Format gives for every answer in the store.
    EXPECT_EQ(file.readAll(), CsvExport::Format(store->Answers()));
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::StatsExportDone(path));

    // The folder in this path does not exist, so writing fails, and the second message has the
    // exclamation style.
    form.ChooseExportPath = [&] { return folder_.path() + QStringLiteral("/no/such/folder/history.csv"); };
    form.Export();
    ASSERT_EQ(fake_.messageBox.shown.size(), 2u);
    EXPECT_EQ(fake_.messageBox.shown[1].style, StyleWord(box::Exclamation));
}

// The learner's history lost (the file deleted under a running program's feet is the same as a new machine),
// brought back from the day's copy through the statistics window: asked first, the history back, the window
// closed since its figures were of the lost history, and the owner told to read the history again.
TEST_F(StatisticsFormTest, ABackupRestoredFromTheStatisticsWindowBringsTheHistoryBack)
{
    auto store = Store();
    ASSERT_TRUE(store->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 10, 200, 3)));
    const std::size_t given = store->Answers().size();
    // Makes today's backup copy of the store file.
    ASSERT_TRUE(StoreBackups(store->Path()).Make(clock_.NowUtc().date()));
    // The store is destroyed before its file is removed, and then a new, empty store opens on the
    // same path.
    store.reset();
    ASSERT_TRUE(QFile::remove(folder_.path() + QStringLiteral("/progress.sqlite")));
    store = Store();
    ASSERT_TRUE(store->Answers().empty());

    StatisticsForm form(store.get());
    EXPECT_TRUE(form.ShowsEmptyState());
    int reread = 0;
    // Counts how often the owner is told to read the history again.
    form.onHistoryReplaced = [&] { ++reread; };
    QStringList listed;
    // OpenBackups runs the backups window modally. This zero-delay call runs inside that loop,
    // works the window and accepts it, so OpenBackups returns.
    QTimer::singleShot(0, &form, [&] {
        BackupsForm* backups = form.OpenBackupsForm();
        ASSERT_NE(backups, nullptr);
        listed = backups->Listed();
        // Queued answers reply to the confirmations in turn: No first, then Yes.
        fake_.messageBox.answers = {static_cast<int>(Answer::No)};
        backups->Select(0);
        backups->ClickRestore();
        EXPECT_TRUE(store->Answers().empty()) << "declined: nothing changed";
        fake_.messageBox.answers = {static_cast<int>(Answer::Yes)};
        backups->ClickRestore();
        backups->accept();
    });
    form.OpenBackups();
    ASSERT_EQ(listed.size(), 1);
    // The single copy is listed with its Russian date and weekday.
    EXPECT_TRUE(listed[0].startsWith(QStringLiteral("2 марта 2026, понедельник — "))) << listed[0].toStdString();
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::BackupsRestoreAsk(QStringLiteral("2 марта 2026")));
    EXPECT_EQ(store->Answers().size(), given);
    EXPECT_EQ(reread, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Three messages: the declined question, the accepted question and the report that names the
    // kept file.
    ASSERT_EQ(fake_.messageBox.shown.size(), 3u);
    EXPECT_EQ(fake_.messageBox.shown[0].style, StyleWord(box::YesNo | box::Question | box::SecondDefault));
    // Restoring keeps the replaced file beside the store under a progress-before-restore name.
    const QStringList kept = QDir(folder_.path()).entryList({QStringLiteral("progress-before-restore-*.sqlite")});
    ASSERT_EQ(kept.size(), 1) << "the file replaced stays beside it";
    EXPECT_EQ(fake_.messageBox.shown[2].text, texts::BackupsReplaced(folder_.path() + '/' + kept[0]));
}

// The whole history saved to one file and taken in on another machine (another folder); a foreign file given
// to the import is refused in plain words and changes nothing.
TEST_F(StatisticsFormTest, TheWholeHistoryMovesToAnotherMachineAsOneFile)
{
    auto here = Store();
    ASSERT_TRUE(here->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 10, 150, 5)));
    const QString moved = folder_.path() + QStringLiteral("/moved.sqlite");
    {
        // Lives only inside this block, so it is destroyed before the second store opens.
        BackupsForm form(*here);
        form.ChooseExportPath = [&] { return moved; };
        form.ClickExport();
    }
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::BackupsExported(moved));

    // A store in a subfolder acts as the other machine, and it starts empty.
    auto there = Store(QStringLiteral("elsewhere/progress.sqlite"));
    BackupsForm form(*there);
    const QString notes = folder_.path() + QStringLiteral("/notes.txt");
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("words\n");
    }
    // A Yes is queued for each import's message box.
    fake_.messageBox.answers = {static_cast<int>(Answer::Yes)};
    form.ChooseImportPath = [&] { return notes; };
    form.ClickImport();
    // A text file is refused as not a store, and the empty store is left untouched.
    EXPECT_EQ(fake_.messageBox.shown.back().text, texts::BackupsNotAStore(notes));
    EXPECT_TRUE(there->Answers().empty());

    fake_.messageBox.answers = {static_cast<int>(Answer::Yes)};
    form.ChooseImportPath = [&] { return moved; };
    form.ClickImport();
    // Importing the exported file makes this store's answers equal to the source's.
    EXPECT_EQ(there->Answers(), here->Answers());
}

// A last answer whose time is out of the calendar's range (a damaged file) reads as unknown, not as a date.
TEST_F(StatisticsFormTest, ATimeOutOfRangeShowsAsUnknown)
{
    auto store = Store();
    ASSERT_TRUE(store->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 10, 200, 3)));
    {
        // A second connection, named damage, edits the store file directly.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(store->Path());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Sets every last-answer time close to the largest 64-bit integer, 9223372036854775807.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE word_sums SET last_ms = 9223372036854775000")));
    }
    // The block has already destroyed the database and query handles, which Qt expects before a
    // connection is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    StatisticsForm form(store.get());
    ASSERT_GT(form.HardestRows(), 0);
    // The hardest word's date column begins with the unknown text instead of a date.
    EXPECT_TRUE(form.HardestCell(0, 2).startsWith(texts::StatsDateUnknown())) << form.HardestCell(0, 2).toStdString();
}

} // namespace
} // namespace vx
