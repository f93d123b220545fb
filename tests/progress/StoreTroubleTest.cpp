/*
 * Puts the store into trouble and checks what it does. A damaged file is moved aside under a name
 * taken from the clock, and a fresh file is started. An empty file is opened as new. An unopenable
 * place keeps records in memory until it becomes usable. A read-only store leaves the file byte
 * for byte. Damage found by a later read leaves a .suspect marker, so the next opening checks the
 * whole file. Each test builds the bad state on disk, opens a store through the fixture and counts
 * told_.
 */
#include "tests/progress/ProgressFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

namespace vx::test {
namespace {

class StoreTroubleTest : public ProgressFixture {
protected:
    // A file with `n` answers written and closed, as a finished run leaves it.
    QByteArray KeptFile(int n)
    {
        {
            // The store closes at the end of this block, so the bytes read below hold every
            // answer. told_ is cleared after that, so only troubles from the later opening count.
            auto store = OpenStore();
            for (int i = 0; i < n; ++i)
                EXPECT_TRUE(
                    store->RecordAnswer(Answer(1, i % 22, QStringLiteral("kept-%1").arg(i), AnswerVerdict::Right)));
        }
        told_.clear();
        QFile f(DefaultFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void Replace(const QByteArray& bytes)
    {
        QFile f(DefaultFile());
        // Truncate makes a shorter replacement, such as the 60-byte cut, leave nothing of the old
        // bytes after it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QStringList AsideFiles() const
    {
        // Only names matching the aside pattern count; the main file and anything else in the
        // folder are ignored.
        return QDir(QFileInfo(DefaultFile()).absolutePath())
            .entryList({QStringLiteral("progress-damaged-*.sqlite")}, QDir::Files);
    }
};

QByteArray Garbage(qsizetype n)
{
    QByteArray bytes(n, '\0');
    // A fixed seed of 7 gives the same bytes every run, so any failure repeats.
    QRandomGenerator random(7);
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

// A damaged file: moved aside unchanged under a dated name, a new file started, the learner told once, and
// the answers go on being kept.
TEST_F(StoreTroubleTest, DamagedFileIsKeptAsideAndANewOneStarted)
{
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray& sound)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage", [](const QByteArray&) { return Garbage(16384); }},
        {"text", [](const QByteArray&) { return QByteArray("these are not the rows you are looking for\n"); }},
        {"truncated to half", [](const QByteArray& sound) { return sound.left(sound.size() / 2); }},
        {"truncated inside the header", [](const QByteArray& sound) { return sound.left(60); }},
        {"pages overwritten",
         [](const QByteArray& sound) {
             QByteArray bytes = sound;
             // Bytes 4096 to 12287 are replaced: with 4096-byte pages, those are the second and
             // third pages. The first page stays as it was.
             bytes.replace(4096, 8192, Garbage(8192));
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so aside files from earlier cases are not
        // counted.
        QDir(folder_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder_.path()));
        told_.clear();
        const QByteArray damaged = c.damage(KeptFile(300));
        Replace(damaged);
        // The aside name comes from this time. 2026-04-01 08:30:15 UTC gives
        // progress-damaged-2026-04-01-083015.sqlite.
        clock_.Set(QDateTime(QDate(2026, 4, 1), QTime(8, 30, 15), Qt::UTC));

        auto store = OpenStore();
        ASSERT_TRUE(store->Ready());
        ASSERT_EQ(told_.size(), 1u);
        EXPECT_EQ(told_[0].trouble, StoreTrouble::Damaged);
        ASSERT_EQ(AsideFiles(), QStringList{QStringLiteral("progress-damaged-2026-04-01-083015.sqlite")});
        EXPECT_EQ(told_[0].where, QFileInfo(DefaultFile()).absolutePath() + QLatin1Char('/') + AsideFiles()[0]);
        QFile aside(told_[0].where);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), damaged) << "the damaged file is kept as it was";

        // The 300 kept answers now exist only in the aside copy, and the new file starts empty.
        EXPECT_TRUE(store->Answers().empty());
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(store->RecordAnswer(Answer(2, i, QStringLiteral("new-%1").arg(i), AnswerVerdict::Wrong)));
        EXPECT_EQ(store->Answers().size(), 5u);
        EXPECT_EQ(told_.size(), 1u) << "told once";
    }
}

TEST_F(StoreTroubleTest, EmptyFileIsAFreshStartNotDamage)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultFile()).absolutePath()));
    // A zero-byte file must give no trouble and no aside copy.
    Replace(QByteArray());
    auto store = OpenStore();
    EXPECT_TRUE(store->Ready());
    EXPECT_TRUE(told_.empty());
    EXPECT_TRUE(AsideFiles().isEmpty());
}

TEST_F(StoreTroubleTest, TwoDamagedFilesTheSameSecondBothKept)
{
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultFile()).absolutePath()));
        // The lengths differ, 5000 and 5001, and the fake clock does not move between the two
        // openings. Both aside names therefore carry the same second, and the store must still
        // keep both files.
        Replace(Garbage(5000 + i));
        // The store is destroyed at once, because the move aside happens while it opens.
        OpenStore();
    }
    EXPECT_EQ(AsideFiles().size(), 2);
}

// A place where no file can be made: the lesson's answers wait in memory, the learner is told once, and they
// go into the file as soon as one can be made.
TEST_F(StoreTroubleTest, UnopenableFileCostsNoAnswer)
{
    struct Case {
        const char* name;
        std::function<QString()> block; // makes the place unusable, returns the store's path
        std::function<void()> unblock;
    };
    const QString base = folder_.path();
    const std::vector<Case> cases = {
        {"folder is a file",
         [&] {
             // A plain file called data stands where the folder should be, so nothing can be made
             // below it.
             QFile f(base + QStringLiteral("/data"));
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             return base + QStringLiteral("/data/voxtera/progress.sqlite");
         },
         [&] { QFile::remove(base + QStringLiteral("/data")); }},
        {"file is a pipe",
         [&] {
             EXPECT_TRUE(QDir().mkpath(base + QStringLiteral("/data")));
             // A FIFO stands where the database file should be; mkfifo returns 0 when it succeeds.
             EXPECT_EQ(::mkfifo(QFile::encodeName(base + QStringLiteral("/data/progress.sqlite")).constData(), 0600),
                       0);
             return base + QStringLiteral("/data/progress.sqlite");
         },
         [&] { QFile::remove(base + QStringLiteral("/data/progress.sqlite")); }},
        {"file is a folder",
         [&] {
             EXPECT_TRUE(QDir().mkpath(base + QStringLiteral("/data/progress.sqlite")));
             return base + QStringLiteral("/data/progress.sqlite");
         },
         [&] { QDir(base + QStringLiteral("/data/progress.sqlite")).removeRecursively(); }},
        {"read-only folder",
         [&] {
             // Permissions do not stop root; a folder of the kernel's own, which nobody may write in, does.
             if (geteuid() == 0) {
                 EXPECT_TRUE(QFile::link(QStringLiteral("/sys"), base + QStringLiteral("/data")));
             } else {
                 EXPECT_TRUE(QDir().mkpath(base + QStringLiteral("/data")));
                 QFile::setPermissions(base + QStringLiteral("/data"), QFile::ReadOwner | QFile::ExeOwner);
             }
             return base + QStringLiteral("/data/progress.sqlite");
         },
         [&] {
             // The unblock tells the two branches apart by whether data is a symlink. A link is
             // swapped for a real folder, so the waiting records have somewhere to go.
             if (QFileInfo(base + QStringLiteral("/data")).isSymLink()) {
                 QFile::remove(base + QStringLiteral("/data"));
                 EXPECT_TRUE(QDir().mkpath(base + QStringLiteral("/data")));
             } else {
                 QFile::setPermissions(base + QStringLiteral("/data"),
                                       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told_.clear();
        const QString path = c.block();
        auto store = OpenStore(path);
        EXPECT_FALSE(store->Ready());
        // Four answers and one stage completion wait together, so Waiting returns 5.
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(store->RecordAnswer(Answer(1, i, QStringLiteral("waiting-%1").arg(i), AnswerVerdict::Right)));
        EXPECT_FALSE(store->RecordStageDone(1, StudyStage::Typing));
        EXPECT_EQ(store->Waiting(), 5);
        ASSERT_EQ(told_.size(), 1u);
        EXPECT_EQ(told_[0].trouble, StoreTrouble::CannotOpen);
        // While the file can't be opened, statistics read nothing.
        EXPECT_TRUE(store->Statistics().Empty());

        c.unblock();
        // The first write after unblocking also stores the records that were waiting. The file
        // then holds waiting-0 first and after last, and the learner is still told only once.
        EXPECT_TRUE(store->RecordAnswer(Answer(1, 9, QStringLiteral("after"), AnswerVerdict::Wrong)));
        EXPECT_EQ(store->Waiting(), 0);
        const std::vector<AnswerRecord> kept = store->Answers();
        ASSERT_EQ(kept.size(), 5u);
        EXPECT_EQ(kept.front().word, QStringLiteral("waiting-0"));
        EXPECT_EQ(kept.back().word, QStringLiteral("after"));
        EXPECT_EQ(store->Completions().size(), 1u);
        EXPECT_EQ(told_.size(), 1u);
        // The store closes before the folder is removed, so the next case starts from nothing.
        store.reset();
        QDir(base + QStringLiteral("/data")).removeRecursively();
    }
}

// A copy that may not be alone reads the history but never writes it: the file stays byte for byte, the learner
// is told once, and the answers of the run wait in memory, where the exit can still save them.
TEST_F(StoreTroubleTest, ReadOnlyStoreReadsTheHistoryAndKeepsTheRunsAnswersInMemory)
{
    const QByteArray kept = KeptFile(12);
    // The trailing true in Options makes the store read-only. The test expects ReadOnly to be
    // reported once.
    auto store =
        std::make_unique<ProgressStore>(ProgressStore::Options{DefaultFile(), &clock_,
                                                               [this](StoreTrouble trouble, const QString& where) {
                                                                   told_.push_back({trouble, where});
                                                               },
                                                               true});
    ASSERT_TRUE(store->Ready());
    EXPECT_EQ(store->Answers().size(), 12u);
    EXPECT_EQ(store->Statistics().totalAnswers, 12);
    for (int i = 0; i < 3; ++i) {
        // The clock moves before each answer, so after the loop the last waiting answer's time
        // equals the clock's time.
        clock_.Advance(1000);
        EXPECT_FALSE(store->RecordAnswer(Answer(4, i, QStringLiteral("apart-%1").arg(i), AnswerVerdict::RightLate)));
    }
    // The schedule record also waits. Waiting counts it with the three answers to make 4, while
    // WaitingAnswers lists only the answers.
    EXPECT_FALSE(store->KeepSchedule(ScheduleRecord{QStringLiteral("apart-0"), 4, 0, 1.0, 5.0, 10, 20}));
    EXPECT_EQ(store->Answers().size(), 12u);
    EXPECT_EQ(store->Waiting(), 4);
    const std::vector<AnswerRecord> waiting = store->WaitingAnswers();
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(waiting[2].word, QStringLiteral("apart-2"));
    EXPECT_EQ(waiting[2].verdict, AnswerVerdict::RightLate);
    EXPECT_EQ(waiting[2].time, clock_.NowUtc());
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].trouble, StoreTrouble::ReadOnly);
    store.reset();
    QFile f(DefaultFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept) << "never written";
}

// Damage deep inside the file, which the opening does not read: the run goes on and writes its answers, the
// read that meets the damage marks the file, and the next opening checks it in full and moves it aside.
TEST_F(StoreTroubleTest, DamageFoundByAReadIsCheckedInFullAtTheNextOpening)
{
    QByteArray bytes = KeptFile(3000);
    // A leaf page from the middle of the answers: no edge of any table or index.
    qsizetype page = 0;
    {
        RawFile raw(DefaultFile());
        // dbstat lists the leaf pages of answers. The OFFSET picks the one halfway along in path
        // order, so the damaged page is neither the first nor the last.
        page = raw.Scalar(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'answers' AND pagetype = 'leaf' "
                                         "ORDER BY path LIMIT 1 OFFSET (SELECT COUNT(*) / 2 FROM dbstat WHERE "
                                         "name = 'answers' AND pagetype = 'leaf')"))
                   .toLongLong();
    }
    ASSERT_GT(page, 1);
    const qsizetype pageSize = 4096;
    // SQLite numbers pages from 1, so page n starts at byte (n-1)*4096. For example, page 40
    // starts at 159744.
    bytes.replace((page - 1) * pageSize, pageSize, Garbage(pageSize));
    Replace(bytes);
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->Ready());
        EXPECT_TRUE(told_.empty()) << "the opening reads only the edges";
        EXPECT_TRUE(store->RecordAnswer(Answer(3, 1, QStringLiteral("written"), AnswerVerdict::Right)));
        // These reads may meet the damaged page. Their results are discarded; only their effect on
        // the file matters.
        store->Answers();
        store->Schedule();
    }
    // The marker stays beside the file after the store has closed, for the next opening to find.
    ASSERT_TRUE(QFile::exists(DefaultFile() + QStringLiteral(".suspect")));
    auto store = OpenStore();
    ASSERT_TRUE(store->Ready());
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].trouble, StoreTrouble::Damaged);
    EXPECT_EQ(AsideFiles().size(), 1);
    // The whole file was moved aside, including the answer written during the damaged run, so the
    // new file holds nothing.
    EXPECT_TRUE(store->Answers().empty());
}

} // namespace
} // namespace vx::test
