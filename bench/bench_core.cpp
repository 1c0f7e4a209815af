// The largest inputs the application meets: a results file at the greatest
// capacity (32767 entries of 30 games) and a full sheet of 40 games.
#include <benchmark/benchmark.h>

#include "BenchFixtures.h"
#include "results/ResultsFormat.h"
#include "results/ResultsStore.h"
#include "sheet/Marks.h"
#include "sheet/Scoring.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetRebuild.h"

namespace {

using bench::fullSheet;
using bench::kLargestCapacity;

// Builds the whole store anew on each call.
results::ResultsStore fullStore() {
    return bench::largestStore();
}

void BM_FormatLargestResultsFile(benchmark::State& state) {
    const results::ResultsStore store = fullStore();
    // The store is built once outside the loop, so only formatting is timed; DoNotOptimize keeps
    // the result from being discarded.
    for (auto _ : state) benchmark::DoNotOptimize(formatResultsData(store));
}
BENCHMARK(BM_FormatLargestResultsFile)->Unit(benchmark::kMillisecond);

void BM_ParseLargestResultsFile(benchmark::State& state) {
    const QByteArray data = formatResultsData(fullStore());
    results::ResultsStore store(kLargestCapacity);
    // Parses into the same store on every iteration. Bytes processed gives throughput over the
    // formatted data's size.
    for (auto _ : state) benchmark::DoNotOptimize(parseResultsData(data, store));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ParseLargestResultsFile)->Unit(benchmark::kMillisecond);

void BM_ScoreFullSheet(benchmark::State& state) {
    sheet::SheetModel sheet = fullSheet();
    for (auto _ : state) {
        // All 40 games are rescored each iteration; reading the last game's seriesTotal keeps the
        // scoring from being optimized away.
        for (int g = 1; g <= sheet::kMaxSheetGames; ++g) ScoreGame(sheet, g);
        benchmark::DoNotOptimize(sheet.game(sheet::kMaxSheetGames).seriesTotal);
    }
}
BENCHMARK(BM_ScoreFullSheet);

void BM_SheetFileRoundTrip(benchmark::State& state) {
    const sheet::SheetModel sheet = fullSheet();
    for (auto _ : state) {
        const QByteArray bytes = sheetFileBytes(sheet);
        sheet::SheetModel loaded;
        // A fresh model each iteration, so every read starts empty. The timing covers both writing
        // the bytes and reading them back.
        benchmark::DoNotOptimize(readSheetFile(bytes, sheet::MarkCodes{}, loaded));
    }
}
BENCHMARK(BM_SheetFileRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
