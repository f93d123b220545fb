/*
 * Checks that the store's file gives back what was written. Answers return from a fresh store
 * field for field, with the fake clock's times, and completions and speaking bands return in the
 * order recorded. The file is in WAL mode, and the default path follows XDG_DATA_HOME. A file
 * built by only the first schema step is migrated to the current version, keeping its rows and
 * counting them in statistics. Each store is closed, by scope or reset, before the file is read
 * again, so the reads see only what reached disk.
 */
#include "tests/progress/ProgressFixture.h"

#include "progress/ProgressSchema.h"

#include <QFileInfo>

namespace vx::test {
namespace {

using ProgressStoreTest = ProgressFixture;

TEST_F(ProgressStoreTest, KeepsEachAnswerAsGivenWithTheClocksTime)
{
    // The words carry spaces, a quote, a comma and non-ASCII letters. The response times run from
    // 0 to past 15 s. Text and numbers must both come back unchanged.
    const std::vector<AnswerRecord> given = {
        Answer(1, 0, QStringLiteral("merge request"), AnswerVerdict::Right, AnswerKind::GapLetter, StudyStage::Intro,
               900),
        Answer(1, 21, QStringLiteral("repository"), AnswerVerdict::Wrong, AnswerKind::ChoiceByEar,
               StudyStage::PhraseChoice, 15000),
        Answer(2, 7, QStringLiteral("to deprecate"), AnswerVerdict::RightLate, AnswerKind::ChoiceByEar,
               StudyStage::WordChoice, 16050),
        Answer(10, 3, QStringLiteral("\"quoted\", comma"), AnswerVerdict::Right, AnswerKind::Typed, StudyStage::Typing,
               0),
        Answer(3, 12, QStringLiteral("Ёлка ünïcode"), AnswerVerdict::Wrong, AnswerKind::Typed, StudyStage::Typing, 42),
    };
    std::vector<QDateTime> times;
    {
        // This store is destroyed at the end of the block, so the second one reads only what is in
        // the file.
        auto store = OpenStore();
        ASSERT_TRUE(store->Ready());
        EXPECT_EQ(store->SchemaVersion(), ProgressSchema::kCurrentVersion);
        for (const AnswerRecord& a : given) {
            // The time is taken before the write because RecordAnswer stamps the clock's current
            // time. Advancing 1234 ms afterwards gives each row a different time.
            times.push_back(clock_.NowUtc());
            EXPECT_TRUE(store->RecordAnswer(a).has_value());
            clock_.Advance(1234);
        }
    }
    // Read back by a new store, as the next run would.
    auto store = OpenStore();
    const std::vector<AnswerRecord> kept = store->Answers();
    ASSERT_EQ(kept.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        AnswerRecord expected = given[i];
        // Only id and time come from the store, so they are copied into the expectation. The rows
        // must come back in the order they were recorded.
        expected.id = kept[i].id;
        expected.time = times[i];
        EXPECT_EQ(kept[i], expected) << "row " << i;
    }
    EXPECT_TRUE(told_.empty());
}

TEST_F(ProgressStoreTest, KeepsCompletionsAndSpeakingBands)
{
    auto store = OpenStore();
    EXPECT_TRUE(store->RecordStageDone(4, StudyStage::Intro));
    EXPECT_TRUE(store->RecordStageDone(4, StudyStage::Speaking));
    EXPECT_TRUE(store->RecordUnitDone(4));
    EXPECT_TRUE(store->RecordSpeakingBand(4, 2, QStringLiteral("outage"), SpeakingBand::Fair).has_value());
    EXPECT_TRUE(store->RecordSpeakingBand(4, 3, QStringLiteral("alert"), SpeakingBand::Far).has_value());
    using Done = std::pair<int, std::optional<StudyStage>>;
    // A whole-unit completion is stored without a stage and reads back as nullopt, after the two
    // stage completions.
    EXPECT_EQ(store->Completions(),
              (std::vector<Done>{{4, StudyStage::Intro}, {4, StudyStage::Speaking}, {4, std::nullopt}}));
    using Band = std::pair<QString, SpeakingBand>;
    EXPECT_EQ(store->SpeakingBands(), (std::vector<Band>{{QStringLiteral("outage"), SpeakingBand::Fair},
                                                         {QStringLiteral("alert"), SpeakingBand::Far}}));
}

TEST_F(ProgressStoreTest, FileIsInWalModeInTheDataFolder)
{
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->RecordAnswer(Answer(1, 1, QStringLiteral("branch"), AnswerVerdict::Right)));
    }
    ASSERT_TRUE(QFileInfo::exists(DefaultFile()));
    RawFile raw(DefaultFile());
    // This is read over a separate connection after the store has closed. The value is the mode
    // kept in the file itself, because WAL mode persists across connections.
    EXPECT_EQ(raw.Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST(ProgressStorePath, FollowsXdgDataHome)
{
    // The old value is saved so it can be restored below, or unset if it was unset, leaving the
    // process environment as it was for later tests.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/vx-data-home");
    // The path is the data home, then voxtera/progress.sqlite.
    EXPECT_EQ(ProgressStore::DefaultPath(), QStringLiteral("/tmp/vx-data-home/voxtera/progress.sqlite"));
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

TEST_F(ProgressStoreTest, MigratesAFileOfTheFirstSchemaKeepingItsRows)
{
    const QString path = DefaultFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        // A file as the first version of the program left it.
        RawFile raw(path);
        ASSERT_TRUE(raw.Opened());
        // Only step 0 runs and user_version is set to 1 by hand. That makes a file the store must
        // see as version 1 and migrate.
        for (const QString& sql : ProgressSchema::Steps().at(0))
            ASSERT_TRUE(raw.Exec(sql)) << sql.toStdString();
        ASSERT_TRUE(raw.Exec(QStringLiteral("PRAGMA user_version = 1")));
        // The enum columns are written as raw numbers. The assertions below check that verdict 3
        // reads back as Wrong.
        ASSERT_TRUE(raw.Exec(QStringLiteral("INSERT INTO answers (time, unit, card, word, stage, kind, verdict, "
                                            "response_ms) VALUES ('2026-01-05T10:00:00.000Z', 2, 4, 'rollback', 4, "
                                            "3, 3, 2500)")));
        ASSERT_TRUE(raw.Exec(QStringLiteral("INSERT INTO completions (time, unit, stage) VALUES "
                                            "('2026-01-05T10:10:00.000Z', 2, NULL)")));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store->Ready());
    EXPECT_EQ(store->SchemaVersion(), ProgressSchema::kCurrentVersion);
    // The first schema keeps no schedule, so nothing is scheduled after the migration.
    EXPECT_TRUE(store->Schedule().empty());
    const std::vector<AnswerRecord> kept = store->Answers();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].word, QStringLiteral("rollback"));
    EXPECT_EQ(kept[0].verdict, AnswerVerdict::Wrong);
    EXPECT_EQ(kept[0].time, QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(store->Completions().size(), 1u);
    // The rows already there are in the statistics' sums.
    clock_.Set(QDateTime(QDate(2026, 1, 20), QTime(12, 0), Qt::UTC));
    // With the clock at January 20 and a 30-day window, the days run from December 22 (index 0) to
    // January 20. January 5 is therefore index 14. Its spent time is the lone answer's own 2500
    // ms.
    const ProgressStatistics s = store->Statistics();
    EXPECT_EQ(s.totalAnswers, 1);
    ASSERT_EQ(s.hardest.size(), 1u);
    EXPECT_EQ(s.hardest[0].word, QStringLiteral("rollback"));
    EXPECT_EQ(s.days[14].day, QDate(2026, 1, 5));
    EXPECT_EQ(s.days[14].wrong, 1);
    EXPECT_EQ(s.days[14].spentMs, 2500);
    // What the second version added works on the migrated file.
    EXPECT_TRUE(store->RecordSpeakingBand(2, 4, QStringLiteral("rollback"), SpeakingBand::Close).has_value());
    EXPECT_TRUE(store->RecordAnswer(Answer(2, 5, QStringLiteral("alert"), AnswerVerdict::Right)).has_value());
    store.reset();
    RawFile raw(path);
    // All five of these schema objects, added after the first step, must exist in the migrated
    // file.
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('answers_by_at', "
                                        "'answers_summed', 'answer_quarters', 'unit_sums', 'word_sums')"))
                  .toInt(),
              5);
    // alert's only answer is the one recorded after the migration. A count of 1 shows the migrated
    // file sums each new insert.
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT answers FROM word_sums WHERE word = 'alert'")).toInt(), 1)
        << "the trigger sums new answers";
    EXPECT_TRUE(told_.empty());
}

} // namespace
} // namespace vx::test
