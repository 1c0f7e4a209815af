// The sheet's pages at their largest: 40 games with a memo. Each figure
// stands beside a baseline measured in the same run: a blank surface, a
// blank PDF page, a bare window holding a blank surface.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BenchFixtures.h"
#include "Compare.h"
#include "print/SheetPrinting.h"
#include "print/gui/Preview.h"
#include "sheet/Marks.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetRebuild.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"

namespace {

using bench::fullSheet;

// Both values are passed to the screen rendering and to the preview alike.
constexpr int kClientWidth = 9600;
constexpr double kDpi = 96;

// Built once through a function-local static, so making the sheet never falls inside a timed loop.
const sheet::SheetModel& sheet() {
    static const sheet::SheetModel s = fullSheet();
    return s;
}

void BM_BlankSurfaces_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        // Three blank surfaces per iteration form the baseline for the screen pages.
        for (int page = 0; page < 3; ++page) benchmark::DoNotOptimize(print::newSheetSurface(kDpi));
    }
}
BENCHMARK(BM_BlankSurfaces_Baseline)->Unit(benchmark::kMillisecond);

void BM_RenderScreenPages(benchmark::State& state) {
    // The page content is made once, so only the rendering is timed.
    const print::PageContent content = pageContentOf(sheet(), print::MemoStyle::initial());
    for (auto _ : state) benchmark::DoNotOptimize(renderScreenPages(content, kClientWidth, kDpi));
}
BENCHMARK(BM_RenderScreenPages)->Unit(benchmark::kMillisecond);

void BM_BlankPdfPages_Baseline(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath("blank.pdf"));
        writer.setResolution(600);
        // The painter is declared after the writer and so is destroyed first, which ends the
        // painting before the writer finishes its file; both steps fall inside the timed loop.
        QPainter painter(&writer);
        writer.newPage();
        writer.newPage();
    }
}
BENCHMARK(BM_BlankPdfPages_Baseline)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const print::PageContent content = pageContentOf(sheet(), print::MemoStyle::initial());
    for (auto _ : state) {
        // Each iteration writes to the same path in the temporary directory.
        benchmark::DoNotOptimize(printSheetToPdf(dir.filePath("sheet.pdf"), content));
    }
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

BENCH_COMPARE(bench::timeLimit("Print a 40-game sheet to PDF", "BM_PrintToPdf",
                               {"BM_BlankPdfPages_Baseline"}, "blank PDF pages", 1000));

void BM_BareWindowWithSurface_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        // The window is never shown; it and the surface are made and destroyed in each iteration.
        QWidget window;
        QImage surface = print::newSheetSurface(kDpi);
        benchmark::DoNotOptimize(surface);
    }
}
BENCHMARK(BM_BareWindowWithSurface_Baseline)->Unit(benchmark::kMillisecond);

void BM_OpenPreview(benchmark::State& state) {
    // The dialogs are given Cancel as their answer, so a dialog the preview raises does not wait
    // for input.
    bench::SilentDialogs dialogs(ui::Answer::Cancel);
    const print::MemoStyle style = print::MemoStyle::initial();
    for (auto _ : state) {
        // A new preview is built in each iteration and its picture is requested, so construction
        // and drawing are both timed.
        print::Preview preview({sheet(), style, dialogs, kClientWidth, {}});
        benchmark::DoNotOptimize(preview.picture());
    }
}
BENCHMARK(BM_OpenPreview)->Unit(benchmark::kMillisecond);

}  // namespace
