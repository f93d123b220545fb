#include "tests/progress/ProgressFixture.h"

#include "progress/StoreBackups.h"
#include "progress/StoreFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <thread>

namespace vx::test {
namespace {

// What the writer said it kept: id -> word, from whole lines only (a kill may cut the last one).
struct WriterReport {
    std::map<qint64, QString> kept;
    std::vector<QString> troubles;
    std::optional<int> waitingAtEnd;
};

WriterReport ParseReport(const QByteArray& output)
{
    WriterReport report;
    const QList<QByteArray> lines = output.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the part after the last '\n' is incomplete
        const QList<QByteArray> parts = lines[i].split(' ');
        if (parts.size() == 3 && parts[0] == "kept")
            report.kept[parts[1].toLongLong()] = QString::fromUtf8(parts[2]);
        else if (parts.size() >= 2 && parts[0] == "trouble")
            report.troubles.push_back(QString::fromUtf8(lines[i]));
        else if (parts.size() == 2 && parts[0] == "done")
            report.waitingAtEnd = parts[1].toInt();
    }
    return report;
}

// Every answer the writers reported kept is in the file with its word; the file passes integrity_check.
void ExpectSoundAndHolding(const QString& path, const std::map<qint64, QString>& kept)
{
    RawFile raw(path);
    ASSERT_TRUE(raw.Opened());
    ASSERT_EQ(raw.Integrity(), QStringLiteral("ok"));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("raw-check")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, word FROM answers")));
    std::map<qint64, QString> inFile;
    while (q.next())
        inFile[q.value(0).toLongLong()] = q.value(1).toString();
    q.finish();
    std::size_t missing = 0;
    for (const auto& [id, word] : kept) {
        const auto found = inFile.find(id);
        if (found == inFile.end() || found->second != word)
            ++missing;
    }
    EXPECT_EQ(missing, 0u) << "of " << kept.size() << " answers reported kept";
}

class ProgressCrashTest : public ProgressFixture {
protected:
    QProcess* StartWriter(const QString& tag, int count, const QStringList& extra = {})
    {
        auto* writer = new QProcess();
        writer->setProgram(QStringLiteral(VOXTERA_PROGRESS_WRITER));
        writer->setArguments(QStringList{DefaultFile(), QString::number(count), tag} + extra);
        writer->setProcessChannelMode(QProcess::SeparateChannels);
        writer->start();
        EXPECT_TRUE(writer->waitForStarted(10000));
        return writer;
    }
    // Fifty writers of `count` answers (and `extra`), each killed with SIGKILL at a random moment of a run of
    // `runMs`; after each, the file holds every answer reported kept and `check` looks at the rest. Returns how
    // many were killed before their end.
    int KillFiftyTimes(qint64 runMs, int count, const QStringList& extra, std::map<qint64, QString>& kept,
                       const std::function<void()>& check)
    {
        const unsigned seed = std::random_device{}();
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", whole run " << runMs << " ms");
        std::mt19937 random(seed);
        std::uniform_int_distribution<qint64> moment(0, runMs);
        int cutShort = 0;
        for (int run = 0; run < 50; ++run) {
            SCOPED_TRACE(run);
            std::unique_ptr<QProcess> writer(StartWriter(QStringLiteral("run%1").arg(run), count, extra));
            std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
            writer->kill(); // SIGKILL
            EXPECT_TRUE(writer->waitForFinished(10000));
            const WriterReport report = ParseReport(writer->readAllStandardOutput());
            if (!report.waitingAtEnd)
                ++cutShort;
            EXPECT_TRUE(report.troubles.empty());
            kept.insert(report.kept.begin(), report.kept.end());
            ExpectSoundAndHolding(DefaultFile(), kept);
            check();
            if (HasFatalFailure())
                break;
        }
        return cutShort;
    }
};

// Fifty runs of a 1,000-answer writer, each killed with SIGKILL at a random moment of its run.
TEST_F(ProgressCrashTest, KilledWriterLeavesASoundFileWithEveryAnswerItReported)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultFile()).absolutePath()));
    std::map<qint64, QString> kept;

    // Two whole runs first: how long a run lasts sets the range of the kill moments. The shorter one counts,
    // since the first also makes the file and a busy machine may slow either.
    qint64 runMs = 0;
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QProcess> whole(StartWriter(QStringLiteral("whole%1").arg(round), 1000));
        ASSERT_TRUE(whole->waitForFinished(60000));
        const qint64 took = std::max<qint64>(timer.elapsed(), 50);
        runMs = round == 0 ? took : std::min(runMs, took);
        const WriterReport first = ParseReport(whole->readAllStandardOutput());
        ASSERT_EQ(first.kept.size(), 1000u);
        ASSERT_EQ(first.waitingAtEnd, 0);
        kept.insert(first.kept.begin(), first.kept.end());
    }

    const int cutShort = KillFiftyTimes(runMs, 1000, {}, kept, [] {});
    if (HasFatalFailure())
        return;
    std::fprintf(stderr, "whole run %lld ms; %d of 50 runs killed before their end; %zu answers checked\n",
                 static_cast<long long>(runMs), cutShort, kept.size());
    // Most kills must land inside a run, or the test proves little.
    EXPECT_GE(cutShort, 25);

    // And the program opens the file as it is: nothing moved aside, nothing to tell.
    auto store = OpenStore();
    EXPECT_TRUE(store->Ready());
    EXPECT_TRUE(told_.empty());
    EXPECT_GE(store->Answers().size(), kept.size());
}

// Fifty runs of a writer making backups, each killed with SIGKILL at a random moment: the store stays whole,
// and every copy in the backups folder is a whole, usable history (a copy cut short is never one of them).
TEST_F(ProgressCrashTest, KilledBackupLeavesNoHalfCopyTakenForAGoodOne)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultFile()).absolutePath()));
    std::map<qint64, QString> kept;
    // A history worth copying first, then one whole run as the killed ones will run, for the kill moments.
    std::unique_ptr<QProcess> fill(StartWriter(QStringLiteral("fill"), 3000));
    ASSERT_TRUE(fill->waitForFinished(120000));
    const WriterReport filled = ParseReport(fill->readAllStandardOutput());
    ASSERT_EQ(filled.waitingAtEnd, 0);
    kept.insert(filled.kept.begin(), filled.kept.end());
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QProcess> whole(
        StartWriter(QStringLiteral("whole"), 20, {QStringLiteral("--backups"), QStringLiteral("14")}));
    ASSERT_TRUE(whole->waitForFinished(120000));
    const qint64 runMs = std::max<qint64>(timer.elapsed(), 50);
    const WriterReport first = ParseReport(whole->readAllStandardOutput());
    ASSERT_EQ(first.waitingAtEnd, 0);
    kept.insert(first.kept.begin(), first.kept.end());
    const StoreBackups backups(DefaultFile());
    ASSERT_EQ(backups.List().size(), 7u);

    const int cutShort =
        KillFiftyTimes(runMs, 20, {QStringLiteral("--backups"), QStringLiteral("14")}, kept, [&backups] {
            for (const StoreBackups::Backup& b : backups.List())
                ASSERT_EQ(StoreFile::Check(b.path), StoreFile::Verdict::Usable) << b.path.toStdString();
        });
    if (HasFatalFailure())
        return;
    std::fprintf(stderr, "backups: whole run %lld ms; %d of 50 runs killed before their end\n",
                 static_cast<long long>(runMs), cutShort);
    EXPECT_GE(cutShort, 25);
}

// A full disk, as a small file-size limit: the writer keeps going, says so once, keeps the rest in memory,
// and leaves a sound file that holds every answer kept before and during the run.
TEST_F(ProgressCrashTest, FullDiskCostsTheLessonNothingAndLosesNothingKept)
{
    std::map<qint64, QString> kept;
    {
        auto store = OpenStore();
        for (int i = 0; i < 200; ++i) {
            const QString word = QStringLiteral("before-%1").arg(i);
            const auto id = store->RecordAnswer(Answer(1, i % 22, word, AnswerVerdict::Right));
            ASSERT_TRUE(id);
            kept[*id] = word;
        }
    }
    const qint64 size = QFileInfo(DefaultFile()).size();
    std::unique_ptr<QProcess> writer(
        StartWriter(QStringLiteral("full"), 400, {QStringLiteral("--file-limit"), QString::number(size + 96 * 1024)}));
    ASSERT_TRUE(writer->waitForFinished(60000));
    EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writer->exitCode(), 0);
    const WriterReport report = ParseReport(writer->readAllStandardOutput());
    ASSERT_TRUE(report.waitingAtEnd.has_value()) << "the writer went through all its answers";
    EXPECT_GT(*report.waitingAtEnd, 0) << "the limit was reached";
    EXPECT_GT(report.kept.size(), 0u) << "some went in before it";
    EXPECT_EQ(report.kept.size() + static_cast<std::size_t>(*report.waitingAtEnd), 400u);
    ASSERT_EQ(report.troubles.size(), 1u);
    EXPECT_TRUE(
        report.troubles[0].startsWith(QStringLiteral("trouble %1 ").arg(static_cast<int>(StoreTrouble::CannotWrite))))
        << report.troubles[0].toStdString();
    kept.insert(report.kept.begin(), report.kept.end());
    ExpectSoundAndHolding(DefaultFile(), kept);
}

} // namespace
} // namespace vx::test
