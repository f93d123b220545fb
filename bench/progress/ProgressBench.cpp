// The progress store's costs on the disk the program runs from (a folder made in the working directory, not
// /tmp, which may be in memory): writing one answer, each in its own transaction as the lesson does (median
// and 99th percentile over all iterations), and opening the statistics window over 100,000 answers, from the
// window's creation to its first paint (offscreen unless QT_QPA_PLATFORM says otherwise), with the statistics
// queries alone beside it.
#include "dialogs/StatisticsForm.h"
#include "platform/fake/FakePlatform.h"
#include "progress/FakeProgressClock.h"
#include "progress/GeneratedHistory.h"
#include "progress/ProgressSchema.h"
#include "progress/ProgressStore.h"
#include "progress/SystemProgressClock.h"
#include "widgets/FirstPaint.h"
#include "widgets/FormKit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace vx;

QString BenchFolder()
{
    return QDir::currentPath() + QStringLiteral("/vx-progress-bench-XXXXXX");
}

void Percentiles(benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * static_cast<double>(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void WriteOneAnswer(benchmark::State& state)
{
    QTemporaryDir folder(BenchFolder());
    SystemProgressClock clock;
    ProgressStore store({folder.path() + QStringLiteral("/progress.sqlite"), &clock, {}});
    if (!store.Ready()) {
        state.SkipWithError("the store did not open");
        return;
    }
    AnswerRecord answer;
    answer.unit = 3;
    answer.card = 7;
    answer.word = QStringLiteral("rollback");
    answer.stage = StudyStage::Typing;
    answer.kind = AnswerKind::Typed;
    answer.verdict = AnswerVerdict::Right;
    answer.responseMs = 2400;
    std::vector<double> micros;
    micros.reserve(20000);
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const auto id = store.RecordAnswer(answer);
        micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
        benchmark::DoNotOptimize(id);
        ++answer.card;
    }
    Percentiles(state, micros);
}
BENCHMARK(WriteOneAnswer)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// 100,000 answers over 60 days, made once.
struct BigHistory {
    BigHistory() : clock(QDateTime(QDate(2026, 3, 2), QTime(15, 0), Qt::UTC), 3 * 3600)
    {
        store = std::make_unique<ProgressStore>(
            ProgressStore::Options{folder.path() + QStringLiteral("/progress.sqlite"), &clock, {}});
        std::vector<AnswerRecord> history = GeneratedHistory::Make(clock.NowUtc(), 60, 100000, 9);
        while (history.size() < 100000) // the generator gives about as many as asked
            history.push_back(history[history.size() % 1000]);
        history.resize(100000);
        store->AddHistory(history);
    }
    QTemporaryDir folder{BenchFolder()};
    FakeProgressClock clock;
    std::unique_ptr<ProgressStore> store;
};

BigHistory& History()
{
    static BigHistory history;
    return history;
}

void StatisticsQueries100k(benchmark::State& state)
{
    ProgressStore& store = *History().store;
    for (auto _ : state) {
        const ProgressStatistics s = store.Statistics();
        benchmark::DoNotOptimize(s.totalAnswers);
    }
}
BENCHMARK(StatisticsQueries100k)->Unit(benchmark::kMillisecond);

// Opening the file at start: an empty store against one with a million answers (the ratio is the goal: within 10 %).
// What the opening reads does not grow with the history (the header, the schema, the statements compiled once); the
// full check runs weekly on a worker thread, not here.
void OpenStore(benchmark::State& state)
{
    const qint64 answers = state.range(0);
    QTemporaryDir folder(BenchFolder());
    FakeProgressClock clock(QDateTime(QDate(2026, 3, 2), QTime(15, 0), Qt::UTC));
    const QString path = folder.path() + QStringLiteral("/progress.sqlite");
    {
        ProgressStore store({path, &clock, {}});
        std::vector<AnswerRecord> batch = GeneratedHistory::Make(clock.NowUtc(), 400, 100000, 5);
        for (qint64 added = 0; added < answers; added += static_cast<qint64>(batch.size()))
            store.AddHistory(batch);
        state.counters["answers"] = static_cast<double>(store.Statistics().totalAnswers);
    }
    for (auto _ : state) {
        ProgressStore store({path, &clock, {}});
        benchmark::DoNotOptimize(store.Ready());
    }
}
BENCHMARK(OpenStore)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A history of the first schema with a million answers brought up to date, as the first start of a new version
// does it behind the splash.
void MigrateFirstSchema1M(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder(BenchFolder());
        const QString path = folder.path() + QStringLiteral("/progress.sqlite");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first-schema"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            for (const QString& sql : ProgressSchema::Steps()[0])
                q.exec(sql);
            q.exec(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                               "INSERT INTO answers (time, unit, card, word, stage, kind, verdict, response_ms) "
                               "SELECT strftime('%Y-%m-%dT%H:%M:%fZ', 1700000000 + i * 90, 'unixepoch'), 1 + i % 30, "
                               "i % 22, 'word-' || (i % 660), 1 + i % 4, 1 + i % 3, 1 + i % 3, 600 + i % 9000 FROM n"));
            q.exec(QStringLiteral("PRAGMA user_version = 1"));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("first-schema"));
        FakeProgressClock clock;
        state.ResumeTiming();
        ProgressStore store({path, &clock, {}});
        state.PauseTiming();
        state.counters["answers"] = static_cast<double>(store.Statistics().totalAnswers);
        state.counters["version"] = store.SchemaVersion();
        state.ResumeTiming();
    }
}
BENCHMARK(MigrateFirstSchema1M)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening the file at start over 100,000 answers: WAL set-up, the checks of the schema, the version.
void OpenStore100k(benchmark::State& state)
{
    const QString path = History().store->Path();
    for (auto _ : state) {
        ProgressStore store({path, &History().clock, {}});
        benchmark::DoNotOptimize(store.Ready());
    }
}
BENCHMARK(OpenStore100k)->Unit(benchmark::kMillisecond);

void OpenStatisticsToFirstPaint100k(benchmark::State& state)
{
    platform::FakePlatform fakes;
    ProgressStore& store = *History().store;
    std::vector<double> micros;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        StatisticsForm form(&store);
        QEventLoop loop;
        AfterFirstPaint(&form, [&] {
            micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
            loop.quit();
        });
        form.show();
        loop.exec();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(form.HasCharts());
    }
    Percentiles(state, micros);
}
BENCHMARK(OpenStatisticsToFirstPaint100k)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
