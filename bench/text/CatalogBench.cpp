// The catalog deciphers at every lookup; these show what one lookup and a whole dump cost.
#include "platform/fake/FakePlatform.h"
#include "support/CatalogFiles.h"
#include "text/Catalog.h"
#include "text/CatalogTables.h"
#include "text/TextCatalog.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Scans every message entry and keeps the code whose text is longest. Ties keep the earliest
// entry, and an empty table gives code 0.
int LongestCode()
{
    int code = 0;
    qsizetype longest = -1;
    for (const vx::tables::MessageEntry& entry : vx::tables::Messages()) {
        const qsizetype length = vx::TextCatalog::Text(entry.code).size();
        if (length > longest) {
            longest = length;
            code = entry.code;
        }
    }
    return code;
}

// The code is chosen outside the timed loop. Each iteration builds the message with the arguments
// "1" and "2", and the label reports the code and the size of the last text.
void LongestMessageText(benchmark::State& state)
{
    vx::platform::FakePlatform fakes;
    const int code = LongestCode();
    qsizetype characters = 0;
    for (auto _ : state) {
        const QString text = vx::MessageText(code, "1", "2");
        characters = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetLabel(("message " + std::to_string(code) + ", " + std::to_string(characters) + " characters"));
}
BENCHMARK(LongestMessageText);

void WholeDumpCatalog(benchmark::State& state)
{
    vx::platform::FakePlatform fakes;
    QTemporaryDir dir;
    // Every iteration rewrites this same file, so the time includes the file writes.
    const QString path = dir.filePath("catalog-dump.txt");
    for (auto _ : state)
        vx::DumpCatalog(path);
    state.SetLabel("codes 0 to 3000 into a file");
}
BENCHMARK(WholeDumpCatalog)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
