// The sheet's pages at their largest: 40 games with a memo. Each figure
// stands beside a baseline measured in the same run: a blank surface, a
// blank PDF page, a bare window holding a blank surface.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BenchFixtures.h"
#include "print/SheetPrinting.h"
#include "print/gui/Preview.h"
#include "sheet/Marks.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetRebuild.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"

namespace {

constexpr int kClientWidth = 9600;
constexpr double kDpi = 96;

SheetModel fullSheet() {
    SheetModel sheet;
    sheet.SheetDate = {2003, 3, 14};
    sheet.sheetCenter = QStringLiteral("ABC");
    sheet.currentGame = kMaxSheetGames;
    sheet.memo = QStringLiteral("North pair\r\nOil short on the left\r\nMove two boards");
    const QString frames[] = {glyph::Strike, glyph::Blank, QStringLiteral("7"), glyph::Spare};
    for (int g = 1; g <= kMaxSheetGames; ++g) {
        SheetGame& game = sheet.game(g);
        for (int c = 0; c < 18; ++c) game.MarkCell[static_cast<size_t>(c)] = frames[c % 4];
        game.MarkCell[18] = glyph::Strike;
        game.MarkCell[19] = glyph::Strike;
        game.MarkCell[20] = QStringLiteral("9");
        for (int h = 0; h < kHitCells; ++h) game.HitCell[static_cast<size_t>(h)] = glyph::Pocket;
        for (int b = 0; b < kPinBoxes; ++b) game.pinState[7][static_cast<size_t>(b)] = 1;
    }
    RebuildSheetFromGlyphs(sheet);
    return sheet;
}

const SheetModel& sheet() {
    static const SheetModel s = fullSheet();
    return s;
}

void BM_BlankSurfaces_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        for (int page = 0; page < 3; ++page) benchmark::DoNotOptimize(newSheetSurface(kDpi));
    }
}
BENCHMARK(BM_BlankSurfaces_Baseline)->Unit(benchmark::kMillisecond);

void BM_RenderScreenPages(benchmark::State& state) {
    const PageContent content = pageContentOf(sheet(), MemoStyle::initial());
    for (auto _ : state) benchmark::DoNotOptimize(renderScreenPages(content, kClientWidth, kDpi));
}
BENCHMARK(BM_RenderScreenPages)->Unit(benchmark::kMillisecond);

void BM_BlankPdfPages_Baseline(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath("blank.pdf"));
        writer.setResolution(600);
        QPainter painter(&writer);
        writer.newPage();
        writer.newPage();
    }
}
BENCHMARK(BM_BlankPdfPages_Baseline)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const PageContent content = pageContentOf(sheet(), MemoStyle::initial());
    for (auto _ : state) {
        benchmark::DoNotOptimize(printSheetToPdf(dir.filePath("sheet.pdf"), content));
    }
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond);

void BM_BareWindowWithSurface_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        QImage surface = newSheetSurface(kDpi);
        benchmark::DoNotOptimize(surface);
    }
}
BENCHMARK(BM_BareWindowWithSurface_Baseline)->Unit(benchmark::kMillisecond);

void BM_OpenPreview(benchmark::State& state) {
    bench::SilentDialogs dialogs(ui::Answer::Cancel);
    const MemoStyle style = MemoStyle::initial();
    for (auto _ : state) {
        Preview preview({sheet(), style, dialogs, kClientWidth, {}});
        benchmark::DoNotOptimize(preview.picture());
    }
}
BENCHMARK(BM_OpenPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts::installApplicationFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
