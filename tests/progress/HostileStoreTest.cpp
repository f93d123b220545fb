/*
 * Opens the progress store on files that SQLite accepts but that were changed after a run wrote
 * them. The changes are patched header fields, dropped or rewritten schema objects, the file
 * swapped for a link, or rows with extreme values. On each of two starts the store must open, take
 * and keep new answers, and leave every file in a separate folder alone. It must also report
 * trouble once per start as the case's Expect says.
 */
#include "tests/progress/ProgressFixture.h"

#include "progress/ProgressSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <functional>
#include <map>

namespace vx::test {
namespace {

// Stores that SQLite itself finds in order but that this program must not take as they stand: each is made from
// a store the program wrote, then changed as a damaged disk, another program or a newer version would leave it.
class HostileStoreTest : public ProgressFixture {
public: // the cases below call these on the fixture
    using ProgressFixture::DefaultFile;
    // The folder holding the default store file, where any side file must appear.
    QString Folder() const { return QFileInfo(DefaultFile()).absolutePath(); }

    // A file with answers written and closed, as a finished run leaves it.
    void MakeKeptFile()
    {
        auto store = OpenStore();
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(store->RecordAnswer(Answer(1, i % 22, QStringLiteral("kept-%1").arg(i), AnswerVerdict::Right)));
        // Closing the store leaves the file as a finished run would. told_ is cleared so nothing
        // reported while making it counts in the case.
        store.reset();
        told_.clear();
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        // A missing file reads as a marker unlike an empty file's bytes, so the two never compare
        // equal.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Sets the big-endian 32-bit field of the database header at `offset`.
    void PatchHeader(int offset, quint32 value)
    {
        QByteArray bytes = Read(DefaultFile());
        // Both offsets used lie inside SQLite's 100-byte header.
        ASSERT_GE(bytes.size(), 100);
        qToBigEndian(value, bytes.data() + offset);
        Write(DefaultFile(), bytes);
    }
    void Sql(const QStringList& statements)
    {
        RawFile raw(DefaultFile());
        ASSERT_TRUE(raw.Opened());
        for (const QString& sql : statements)
            ASSERT_TRUE(raw.Exec(sql)) << sql.toStdString();
    }
    // Every file in the data folder and beside the test folder, with its bytes.
    std::map<QString, QByteArray> FilesOutside(const QString& outside) const
    {
        std::map<QString, QByteArray> files;
        // Takes a snapshot of one folder's files by name and bytes, so comparing two snapshots
        // catches any file added, removed or changed there.
        for (const QFileInfo& f : QDir(outside).entryInfoList(QDir::Files))
            files[f.fileName()] = Read(f.absoluteFilePath());
        return files;
    }
};

// Damaged moves the file aside; Newer and Linked leave it unwritten and use a file beside it;
// Clean uses it as it stands.
enum class Expect { Damaged, Newer, Linked, Clean };

TEST_F(HostileStoreTest, EveryHostileStoreStartsTellsOnceAndLosesNoAnswer)
{
    // Offsets in SQLite's file header.
    constexpr int kSchemaFormatOffset = 44;
    constexpr int kUserVersionOffset = 60;
    const QString outside = folder_.path() + QStringLiteral("/elsewhere");
    const QString otherDatabase = outside + QStringLiteral("/other.sqlite");
    struct Case {
        const char* name;
        std::function<void(HostileStoreTest&)> make;
        Expect expect;
        std::size_t rows = 0; // answers the file holds when it is used as it stands
    };
    // PatchHeader writes big-endian, so 0xFFFFFFFF read as a signed 32-bit user_version is -1 and
    // counts as Damaged. 0x7FFFFFFF is above this program's version and counts as Newer.
    const std::vector<Case> cases = {
        {"negative user_version", [&](HostileStoreTest& t) { t.PatchHeader(kUserVersionOffset, 0xFFFFFFFFu); },
         Expect::Damaged},
        {"huge user_version", [&](HostileStoreTest& t) { t.PatchHeader(kUserVersionOffset, 0x7FFFFFFFu); },
         Expect::Newer},
        {"next version with a table gone",
         [&](HostileStoreTest& t) {
             // A version above the current one is Newer even with a table missing, so its layout
             // is not judged against this version's.
             t.Sql({QStringLiteral("DROP TABLE schedule"),
                    QStringLiteral("PRAGMA user_version = %1").arg(ProgressSchema::kCurrentVersion + 1)});
         },
         Expect::Newer},
        {"schema format 5", [&](HostileStoreTest& t) { t.PatchHeader(kSchemaFormatOffset, 5); }, Expect::Damaged},
        {"trigger naming a missing column",
         [&](HostileStoreTest& t) {
             // Rewrites the stored trigger text through writable_schema so it names a column that
             // does not exist; opening must judge the file Damaged.
             t.Sql({QStringLiteral("PRAGMA writable_schema = ON"),
                    QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'NEW.response_ms', 'NEW.no_column') "
                                   "WHERE name = 'answers_summed'")});
         },
         Expect::Damaged},
        {"trigger gone", [&](HostileStoreTest& t) { t.Sql({QStringLiteral("DROP TRIGGER answers_summed")}); },
         Expect::Damaged},
        {"table missing at the current version",
         [&](HostileStoreTest& t) { t.Sql({QStringLiteral("DROP TABLE schedule")}); }, Expect::Damaged},
        {"column missing at the current version",
         [&](HostileStoreTest& t) {
             t.Sql({QStringLiteral("DROP TABLE speaking_bands"),
                    QStringLiteral("CREATE TABLE speaking_bands (id INTEGER PRIMARY KEY, time TEXT)")});
         },
         Expect::Damaged},
        {"version 1 whose tables are not version 1's",
         [&](HostileStoreTest& t) {
             // Marked as version 1 while its tables do not match version 1's, the file is Damaged.
             t.Sql({QStringLiteral("DROP TRIGGER answers_summed"), QStringLiteral("DROP TABLE answer_quarters"),
                    QStringLiteral("PRAGMA user_version = 1")});
         },
         Expect::Damaged},
        {"link to an empty file",
         [&](HostileStoreTest& t) {
             // The default file becomes a link to a file in the outside folder, whose snapshot
             // must stay unchanged.
             QFile::remove(t.DefaultFile());
             Write(outside + QStringLiteral("/empty"), QByteArray());
             ASSERT_TRUE(QFile::link(outside + QStringLiteral("/empty"), t.DefaultFile()));
         },
         Expect::Linked},
        {"link to another database",
         [&](HostileStoreTest& t) {
             {
                 RawFile other(otherDatabase);
                 ASSERT_TRUE(other.Exec(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)")));
                 ASSERT_TRUE(other.Exec(QStringLiteral("INSERT INTO notes (text) VALUES ('mine')")));
             }
             QFile::remove(t.DefaultFile());
             ASSERT_TRUE(QFile::link(otherDatabase, t.DefaultFile()));
         },
         Expect::Linked},
        {"an answer stamped in the future",
         [&](HostileStoreTest& t) {
             // The inserted row makes a 31st answer; its future time is taken as it stands.
             t.Sql({QStringLiteral("INSERT INTO answers (time, at_ms, unit, card, word, stage, kind, verdict, "
                                   "response_ms) VALUES ('2090-01-01T00:00:00.000Z', 3786912000000, 1, 0, 'kept-0', "
                                   "4, 2, 1, 1000)")});
         },
         Expect::Clean, 31},
        {"quarter and due numbers out of range",
         [&](HostileStoreTest& t) {
             // Values near the 64-bit limits and 1e308 go into the quarter and schedule tables.
             // The store must still start and give statistics, and answers stay at 30.
             t.Sql({QStringLiteral("INSERT INTO answer_quarters VALUES (9223372036854775000, 1, 0, 0, "
                                   "9223372036854775000)"),
                    QStringLiteral("INSERT INTO answer_quarters VALUES (-9223372036854775000, 1, 0, 0, 5)"),
                    QStringLiteral("INSERT INTO schedule VALUES ('kept-1', 1, 1, 1e308, 5.0, "
                                   "-9223372036854775000, 9223372036854775000)")});
         },
         Expect::Clean, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty test folder, a fresh kept file and its change. It then
        // records that file's bytes and the outside folder before any start.
        QDir(folder_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(outside));
        MakeKeptFile();
        c.make(*this);
        const QByteArray asMade = Read(DefaultFile());
        const auto outsideBefore = FilesOutside(outside);
        clock_.Set(QDateTime(QDate(2026, 4, 1), QTime(8, 30, 15), Qt::UTC));

        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first start" : "second start");
            told_.clear();
            auto store = OpenStore();
            ASSERT_TRUE(store->Ready());
            const std::size_t before = store->Answers().size();
            for (int i = 0; i < 4; ++i)
                ASSERT_TRUE(store->RecordAnswer(
                    Answer(2, i, QStringLiteral("new-%1-%2").arg(run).arg(i), AnswerVerdict::Wrong)));
            EXPECT_EQ(store->Answers().size(), before + 4) << "no answer given now is lost";
            EXPECT_EQ(store->Waiting(), 0);
            EXPECT_FALSE(store->Statistics().Empty());
            EXPECT_EQ(FilesOutside(outside), outsideBefore) << "no file outside the store's own is changed";

            switch (c.expect) {
            case Expect::Damaged:
                // On the first start the file is kept aside byte for byte and told once. The
                // second start opens the fresh file that run made, so nothing is told and it holds
                // that run's four answers.
                if (run == 0) {
                    ASSERT_EQ(told_.size(), 1u);
                    EXPECT_EQ(told_[0].trouble, StoreTrouble::Damaged);
                    EXPECT_EQ(Read(told_[0].where), asMade) << "kept aside as it was";
                } else {
                    EXPECT_TRUE(told_.empty()) << "the new file is sound";
                    EXPECT_EQ(before, 4u);
                }
                EXPECT_EQ(store->Path(), DefaultFile());
                break;
            case Expect::Newer:
            case Expect::Linked:
                // Newer and Linked are told at every start, once each time. History goes on in the
                // side file, which is empty on the first start and holds that run's four answers
                // on the second.
                ASSERT_EQ(told_.size(), 1u) << "told at each start, once";
                EXPECT_EQ(told_[0].trouble, c.expect == Expect::Newer ? StoreTrouble::Newer : StoreTrouble::Linked);
                EXPECT_EQ(told_[0].where, store->Path());
                EXPECT_NE(store->Path(), DefaultFile());
                EXPECT_EQ(QFileInfo(store->Path()).absolutePath(), Folder()) << "beside it";
                EXPECT_EQ(Read(DefaultFile()), asMade) << "never written";
                EXPECT_EQ(before, run == 0 ? 0u : 4u) << "the history goes on in the file beside it";
                break;
            case Expect::Clean:
                EXPECT_TRUE(told_.empty());
                EXPECT_EQ(store->Path(), DefaultFile());
                // Clean files keep their rows and gain four per start: the future-answer case
                // opens with 31, then 35.
                EXPECT_EQ(before, c.rows + 4u * static_cast<std::size_t>(run));
                break;
            }
        }
    }
}

} // namespace
} // namespace vx::test
