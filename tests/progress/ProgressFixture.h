/*
 * Gives each test its own temporary folder, a fake clock it can set and advance, and a list of
 * each trouble the store reported. OpenStore connects the clock and the trouble callback to a new
 * ProgressStore. RawFile opens the same file over a separate Qt SQL connection called "raw-check",
 * so a test can write the file by hand or read it back. ExpectSoundAndHolding looks up that
 * connection by the same name.
 */
#pragma once
// A progress file in a temporary folder, a fake clock, and the troubles the store reported.
#include "progress/FakeProgressClock.h"
#include "progress/ProgressStore.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vx::test {

// One call of the store's trouble callback: which trouble, and the path the store passed with it.
// For damage, that path is the file that was moved aside.
struct Told {
    StoreTrouble trouble;
    QString where;
};

class ProgressFixture : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, since every path the tests use lies inside this
    // folder.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // The file sits two folders deep. Tests that write it by hand first make those folders with
    // mkpath.
    QString DefaultFile() const { return folder_.path() + QStringLiteral("/data/voxtera/progress.sqlite"); }

    std::unique_ptr<ProgressStore> OpenStore(const QString& path = QString())
    {
        // An empty path means the default file. The store holds a pointer to clock_, so Set or
        // Advance on the fixture moves the store's time. The callback appends to told_, so the
        // store must not outlive the fixture.
        return std::make_unique<ProgressStore>(ProgressStore::Options{
            path.isEmpty() ? DefaultFile() : path, &clock_, [this](StoreTrouble trouble, const QString& where) {
                told_.push_back({trouble, where});
            }});
    }

    static AnswerRecord Answer(int unit, int card, const QString& word, AnswerVerdict verdict,
                               AnswerKind kind = AnswerKind::Typed, StudyStage stage = StudyStage::Typing,
                               int responseMs = 1500)
    {
        // id and time are left as AnswerRecord makes them. The store gives the id, and
        // RecordAnswer stamps the clock's time.
        AnswerRecord a;
        a.unit = unit;
        a.card = card;
        a.word = word;
        a.stage = stage;
        a.kind = kind;
        a.verdict = verdict;
        a.responseMs = responseMs;
        return a;
    }

    QTemporaryDir folder_;
    FakeProgressClock clock_;
    std::vector<Told> told_;
};

// The file checked with a connection of its own, as another program would open it.
class RawFile {
public:
    explicit RawFile(const QString& path) : name_(QStringLiteral("raw-check"))
    {
        // SQLite creates a missing file on open, so a test can build a file from nothing through
        // RawFile.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        opened_ = db.open();
    }
    ~RawFile()
    {
        {
            // The inner scope drops this handle before removeDatabase, because a connection still
            // in use is not cleanly removed.
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool Opened() const { return opened_; }
    QString Integrity() const { return Scalar(QStringLiteral("PRAGMA integrity_check")).toString(); }
    QVariant Scalar(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        // A failed query or an empty result returns the SQL in angle brackets, so a failed EXPECT
        // shows which query it was.
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<%1>").arg(sql);
        return q.value(0);
    }
    bool Exec(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        return q.exec(sql);
    }

private:
    QString name_;
    bool opened_ = false;
};

} // namespace vx::test
