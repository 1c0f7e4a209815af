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

using bench::kLargestCapacity;

ResultsStore fullStore() {
    return bench::largestStore();
}

SheetModel fullSheet() {
    SheetModel sheet;
    sheet.SheetDate = {2003, 3, 14};
    sheet.sheetCenter = QStringLiteral("ABC");
    sheet.currentGame = kMaxSheetGames;
    const QString frames[] = {glyph::Strike, glyph::Blank, QStringLiteral("7"), glyph::Spare};
    for (int g = 1; g <= kMaxSheetGames; ++g) {
        SheetGame& game = sheet.game(g);
        for (int c = 0; c < 18; ++c) game.MarkCell[static_cast<size_t>(c)] = frames[c % 4];
        game.MarkCell[18] = glyph::Strike;
        game.MarkCell[19] = glyph::Strike;
        game.MarkCell[20] = QStringLiteral("9");
        for (int h = 0; h < kHitCells; ++h) game.HitCell[static_cast<size_t>(h)] = glyph::Pocket;
    }
    RebuildSheetFromGlyphs(sheet);
    return sheet;
}

void BM_FormatLargestResultsFile(benchmark::State& state) {
    const ResultsStore store = fullStore();
    for (auto _ : state) benchmark::DoNotOptimize(FormatResultsData(store));
}
BENCHMARK(BM_FormatLargestResultsFile)->Unit(benchmark::kMillisecond);

void BM_ParseLargestResultsFile(benchmark::State& state) {
    const QByteArray data = FormatResultsData(fullStore());
    ResultsStore store(kLargestCapacity);
    for (auto _ : state) benchmark::DoNotOptimize(ParseResultsData(data, store));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ParseLargestResultsFile)->Unit(benchmark::kMillisecond);

void BM_ScoreFullSheet(benchmark::State& state) {
    SheetModel sheet = fullSheet();
    for (auto _ : state) {
        for (int g = 1; g <= kMaxSheetGames; ++g) ScoreGame(sheet, g);
        benchmark::DoNotOptimize(sheet.game(kMaxSheetGames).seriesTotal);
    }
}
BENCHMARK(BM_ScoreFullSheet);

void BM_SheetFileRoundTrip(benchmark::State& state) {
    const SheetModel sheet = fullSheet();
    for (auto _ : state) {
        const QByteArray bytes = SheetFileBytes(sheet);
        SheetModel loaded;
        benchmark::DoNotOptimize(ReadSheetFile(bytes, MarkCodes{}, loaded));
    }
}
BENCHMARK(BM_SheetFileRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
