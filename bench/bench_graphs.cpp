// The graphs on the largest results store (32767 entries of 30 games, three
// entries a day over thirty years), beside reading that store's file: the
// graph command reads the file afresh each time, so reading is the baseline
// the computing and drawing are set against.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDate>
#include <QGuiApplication>
#include <QPdfWriter>

#include "Compare.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphPrint.h"
#include "graphs/GraphRenderer.h"
#include "results/ResultsFormat.h"
#include "results/ResultsStore.h"
#include "ui/Fonts.h"

namespace {

using namespace graphs;

// Serves as both the store's capacity and the number of entries written into it, so the store
// below is filled to its last slot.
constexpr int kLargestCapacity = 32767;

// Builds the store once, on the first call, through a function-local static, and hands the same
// store to every later call, so building it stays out of every timed loop.
const results::ResultsStore& fullStore() {
    static const results::ResultsStore store = [] {
        results::ResultsStore s(kLargestCapacity);
        const QDate first(1994, 1, 1);
        for (int i = 0; i < kLargestCapacity; ++i) {
            // Integer division puts three entries on each date: entries 0, 1 and 2 on the first
            // day, entry 3 on the next, and the last entry, 32766, falls 10922 days after the
            // first.
            const QDate d = first.addDays(i / 3);
            results::ResultRecord r;
            r.year = d.year();
            r.month = d.month();
            r.day = d.day();
            r.gameCount = results::kMaxEntryGames;
            for (int g = 0; g < results::kMaxEntryGames; ++g)
                r.scores[static_cast<size_t>(g)] = 100 + (i * 7 + g * 13) % 200;
            r.strikeCount = 120;
            r.spareCount = 90;
            r.openFrameCount = 40;
            r.splitCount = 12;
            r.pocketCount = 150;
            r.brooklynCount = 30;
            r.centerCount = 40;
            r.noHeadCount = 50;
            r.gutterFoulCount = 5;
            s.appendRecord(r);
        }
        return s;
    }();
    return store;
}

// The final entry holds the latest date, because the dates only grow with the index.
int lastYear() {
    return fullStore().at(kLargestCapacity - 1).year;
}

void BM_ParseGraphStoreFile(benchmark::State& state) {
    // Formatting happens once before the loop, so only parsing is timed, and every iteration
    // parses into the same full-capacity store.
    const QByteArray data = formatResultsData(fullStore());
    results::ResultsStore store(kLargestCapacity);
    for (auto _ : state) benchmark::DoNotOptimize(parseResultsData(data, store));
}
BENCHMARK(BM_ParseGraphStoreFile)->Unit(benchmark::kMillisecond);

void BM_ComputeGraph(benchmark::State& state) {
    // The two arguments become the graph kind and the period by their numeric values, so each Args
    // pair below selects one enumerator of each.
    const GraphChoice choice{GraphKind(state.range(0)), 50, Period(state.range(1)), lastYear()};
    for (auto _ : state) benchmark::DoNotOptimize(computeGraph(fullStore(), choice));
}
BENCHMARK(BM_ComputeGraph)
    ->ArgNames({"kind", "year"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

// What creating a graph window costs: computing and drawing its picture.
void BM_ComputeAndDrawGraphSheet(benchmark::State& state) {
    const GraphChoice choice{GraphKind(state.range(0)), 50, Period::Latest380Days, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(renderGraphSheet(computeGraph(fullStore(), choice)));
}
BENCHMARK(BM_ComputeAndDrawGraphSheet)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// The measured name must match the registered name in the form name/argname:value, so changing the
// ArgName or Arg values above breaks the lookup.
BENCH_COMPARE(bench::timeLimit("Moving-average graph on the full store (compute + draw)",
                               "BM_ComputeAndDrawGraphSheet/kind:0", {"BM_ReadIntoStore"},
                               "read into store", 50));
BENCH_COMPARE(bench::timeLimit("Frame-content graph on the full store (compute + draw)",
                               "BM_ComputeAndDrawGraphSheet/kind:1", {"BM_ReadIntoStore"},
                               "read into store", 50));
BENCH_COMPARE(bench::timeLimit("Hit-position graph on the full store (compute + draw)",
                               "BM_ComputeAndDrawGraphSheet/kind:2", {"BM_ReadIntoStore"},
                               "read into store", 50));

void BM_PrintGraphToPdf(benchmark::State& state) {
    // The drawing is computed once outside the loop; each iteration makes a fresh in-memory buffer
    // and a 600 dpi writer, so setting up the PDF is timed along with printing.
    const GraphDrawing drawing =
        computeGraph(fullStore(), {GraphKind(state.range(0)), 50, Period::Latest380Days, 0});
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        benchmark::DoNotOptimize(PrintGraph(writer, drawing));
    }
}
BENCHMARK(BM_PrintGraphToPdf)->ArgName("kind")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
