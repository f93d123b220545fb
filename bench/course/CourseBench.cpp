// LoadUnit of a sample unit beside the least any loader must do: read the file and inflate its stream.
// Prints both medians and their ratio (the goal is under 1.3).
#include "UnitWriter.h"

#include "course/UnitFile.h"
#include "course/UnitLoader.h"
#include "lesson/SharedUnits.h"
#include "platform/Platform.h"
#include "platform/fake/FakeFileSearch.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/ZCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Shared by Prepare and both benchmarks through a function-local static, so the fake file search,
// the temporary folder and the recorded sizes last for the whole process.
struct Setup {
    QTemporaryDir temporary;
    vx::platform::Services services;
    vx::platform::FakeFileSearch search;
    // Held by pointer so it can be made only after Prepare has pointed services.fileSearch at the
    // fake search.
    std::unique_ptr<vx::platform::ScopedServices> scoped;
    vx::FileStore store;
    vx::ZCodec codec;
    QString path;
    qsizetype plainBytes = 0;
    std::string source;
};

Setup& TheSetup()
{
    static Setup s;
    return s;
}

// A unit of 22 cards of three noise sounds of about 1.4 s at 16 kHz: the size of a real unit.
QByteArray SyntheticUnit()
{
    vx::UnitCards cards;
    // A fixed seed makes the noise, and so the packed unit and its size, the same on every run.
    quint32 x = 1;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        QByteArray* sounds[3] = {&cards[i].WordSound, &cards[i].PhraseSound, &cards[i].Phrase2Sound};
        for (QByteArray* s : sounds) {
            QByteArray w(15'000, Qt::Uninitialized);
            for (char& c : w) {
                // A linear congruential step; masking the top byte to 6 bits gives values 0..63,
                // which deflate can shrink only in part.
                x = x * 1664525u + 1013904223u;
                c = static_cast<char>((x >> 24) & 0x3F); // partly compressible, like speech
            }
            *s = w;
        }
        cards[i].Word = QStringLiteral("word %1").arg(i);
        cards[i].Translation = QStringLiteral("слово %1###вариант").arg(i);
        cards[i].Phrase = cards[i].Phrase2 = QStringLiteral("A phrase with the word %1 in it.").arg(i);
        cards[i].PhraseTranslation = cards[i].Phrase2Translation = QStringLiteral("Фраза со словом %1.").arg(i);
        cards[i].ClozeTarget = QStringLiteral("словом");
    }
    // Packed at level 9 into the same file format the loader reads.
    return vx::PackUnitFile(*vx::BuildPlainData(cards), 9);
}

bool Prepare()
{
    Setup& s = TheSetup();
    s.services.fileSearch = &s.search;
    s.scoped = std::make_unique<vx::platform::ScopedServices>(s.services);
    vx::SetProgramFolder(VOXTERA_PROGRAM_FOLDER);
    // Uses unit 1 of the sample course when its file exists; otherwise a synthetic unit is written
    // under the temporary folder.
    if (QFileInfo(vx::SharedUnits(vx::RunServices{&s.store, nullptr, &s.codec}).FileName(1)).isFile()) {
        s.source = "unit 1 of the sample course";
    } else {
        // Moving the program folder makes FileName(1) point into the temporary folder, both for
        // the write below and for every later load.
        vx::SetProgramFolder(s.temporary.path());
        QDir().mkpath(
            QFileInfo(vx::SharedUnits(vx::RunServices{&s.store, nullptr, &s.codec}).FileName(1)).absolutePath());
        QFile f(vx::SharedUnits(vx::RunServices{&s.store, nullptr, &s.codec}).FileName(1));
        if (!f.open(QIODevice::WriteOnly) || f.write(SyntheticUnit()) < 0)
            return false;
        s.source = "a synthetic unit (the sample course is not built)";
    }
    s.path = vx::SharedUnits(vx::RunServices{&s.store, nullptr, &s.codec}).FileName(1);
    // One load that works is required before timing, so the benchmark never times a load that
    // fails.
    if (vx::SharedUnits(vx::RunServices{&s.store, nullptr, &s.codec}).Load(1).result != vx::UnitLoaded)
        return false;
    QFile f(s.path);
    f.open(QIODevice::ReadOnly);
    QByteArray image = f.readAll();
    vx::ScrambleFileEnds(image.data(), image.size());
    vx::ZCodec codec;
    codec.Inflate(image);
    // The inflated size is kept so that ReadAndUncompress can give uncompress an output buffer of
    // exactly that size.
    s.plainBytes = image.size();
    std::printf("Sample: %s, %lld bytes, %lld bytes inflated\n", s.source.c_str(),
                static_cast<long long>(QFileInfo(s.path).size()), static_cast<long long>(s.plainBytes));
    return true;
}

void LoadUnit(benchmark::State& state)
{
    // DoNotOptimize keeps each load's result, so the compiler cannot drop the work being timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vx::SharedUnits(vx::RunServices{&TheSetup().store, nullptr, &TheSetup().codec}).Load(1));
}

void ReadAndUncompress(benchmark::State& state)
{
    const Setup& s = TheSetup();
    for (auto _ : state) {
        // The file is reopened and read on each iteration, so the baseline pays for the read just
        // as LoadUnit does.
        QFile f(s.path);
        f.open(QIODevice::ReadOnly);
        QByteArray image = f.readAll();
        vx::ScrambleFileEnds(image.data(), image.size()); // 200 bytes: the stream as zlib needs it
        // If this buffer were smaller than the stream inflates to, uncompress would stop with a
        // buffer error and the time would be too short.
        QByteArray plain(s.plainBytes, Qt::Uninitialized);
        uLongf length = static_cast<uLongf>(plain.size());
        const int rc = uncompress(reinterpret_cast<Bytef*>(plain.data()), &length,
                                  reinterpret_cast<const Bytef*>(image.constData()), static_cast<uLong>(image.size()));
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(plain.data());
    }
}

// Each benchmark runs 15 times and only the aggregates are reported; their median row is what
// MedianReporter keeps.
BENCHMARK(LoadUnit)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(ReadAndUncompress)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Keeps the medians as they are reported.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Only the median aggregate is kept, keyed by the benchmark's function name, for
            // example "LoadUnit".
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
        // The runs are still passed on, so the console output stays as the stock reporter prints
        // it.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::pair<double, double>> medians; // real, CPU
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Preparing before any run keeps the set-up out of the timings, and a unit that will not load
    // ends the program with exit code 1.
    if (!Prepare()) {
        std::fprintf(stderr, "course_bench: the sample unit does not load\n");
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto load = reporter.medians.find("LoadUnit");
    const auto base = reporter.medians.find("ReadAndUncompress");
    // Both medians must be present and the baseline positive, so the ratios never divide by zero.
    if (load != reporter.medians.end() && base != reporter.medians.end() && base->second.first > 0 &&
        base->second.second > 0) {
        const auto [loadReal, loadCpu] = load->second;
        const auto [baseReal, baseCpu] = base->second;
        // For example, LoadUnit at 6.2 ms against 5.0 ms for read and uncompress prints a ratio of
        // 1.24, under the goal.
        std::printf("Medians, real time: LoadUnit %.3f ms, read + uncompress %.3f ms, ratio %.2f (goal under 1.3)\n",
                    loadReal, baseReal, loadReal / baseReal);
        std::printf("Medians, CPU time:  LoadUnit %.3f ms, read + uncompress %.3f ms, ratio %.2f\n", loadCpu, baseCpu,
                    loadCpu / baseCpu);
    }
    benchmark::Shutdown();
    return 0;
}
