// The results grid on the largest store the settings allow: 32767 entries of
// 30 games. Opening the grid (read, model ready, first paint) beside reading
// the file alone, and scrolling from the first entry to the last beside
// painting the grid where it opened.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include "BenchFixtures.h"
#include "Compare.h"
#include "records/RecordsTable.h"
#include "records/gui/FlexGridView.h"
#include "records/gui/RecordWindow.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"
#include "ui/Dialogs.h"

namespace {

using bench::kLargestCapacity;
using bench::SilentDialogs;

std::unique_ptr<records::RecordWindow> openGrid(results::ResultsStore& store,
                                                base::PendingChanges& pending,
                                                ui::Dialogs& dialogs) {
    records::RecordWindow::Collaborators c;
    c.store = &store;
    c.pendingChanges = &pending;
    c.dialogs = &dialogs;
    c.load = [&store] {
        readResultsData(bench::largestFilePath(), store);
        return results::LoadOutcome::Loaded;
    };
    c.clientWidth = c.initialClientWidth = 9480;
    c.clientHeight = c.initialClientHeight = 5700;
    auto window = std::make_unique<records::RecordWindow>(std::move(c));
    window->resize(640, 480);
    window->load();
    window->show();
    return window;
}

// Reading, filling both models and painting the window once.
void BM_OpenGridOnLargestStore(benchmark::State& state) {
    results::ResultsStore store(kLargestCapacity);
    SilentDialogs dialogs;
    base::PendingChanges pending = base::PendingChanges::Nothing;
    for (auto _ : state) {
        auto window = openGrid(store, pending, dialogs);
        benchmark::DoNotOptimize(window->grab());
    }
}
BENCHMARK(BM_OpenGridOnLargestStore)->Unit(benchmark::kMillisecond);

BENCH_COMPARE(bench::timeLimit("Open the results grid on the full store (read, models, paint)",
                               "BM_OpenGridOnLargestStore", {"BM_ReadIntoStore"}, "read into store",
                               100, true));

// The models alone: filling them and answering every cell of the first screen.
void BM_FillModelsOnLargestStore(benchmark::State& state) {
    results::ResultsStore store(kLargestCapacity);
    readResultsData(bench::largestFilePath(), store);
    records::RecordsTable table(store);
    for (auto _ : state) {
        table.fill(records::Mode::Score);
        for (int r = 0; r < 23; ++r)
            for (int c = 0; c < records::kScoreColumnCount; ++c)
                benchmark::DoNotOptimize(table.mainModel()->index(r, c).data());
    }
}
BENCHMARK(BM_FillModelsOnLargestStore)->Unit(benchmark::kMicrosecond);

// Baseline: painting the open grid where it opened.
void BM_PaintGridAtFirstRow(benchmark::State& state) {
    results::ResultsStore store(kLargestCapacity);
    SilentDialogs dialogs;
    base::PendingChanges pending = base::PendingChanges::Nothing;
    auto window = openGrid(store, pending, dialogs);
    for (auto _ : state) benchmark::DoNotOptimize(window->grab());
}
BENCHMARK(BM_PaintGridAtFirstRow)->Unit(benchmark::kMillisecond);

// Scrolling the side grid from the first row to the last one page at a time,
// painting both grids at every page.
void BM_ScrollFirstToLastRow(benchmark::State& state) {
    results::ResultsStore store(kLargestCapacity);
    SilentDialogs dialogs;
    base::PendingChanges pending = base::PendingChanges::Nothing;
    auto window = openGrid(store, pending, dialogs);
    QScrollBar* bar = window->sideGrid()->verticalScrollBar();
    int64_t pages = 0;
    for (auto _ : state) {
        bar->setValue(0);
        while (bar->value() < bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            benchmark::DoNotOptimize(window->mainGrid()->grab());
            benchmark::DoNotOptimize(window->sideGrid()->grab());
            ++pages;
        }
    }
    state.counters["pages"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollFirstToLastRow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
