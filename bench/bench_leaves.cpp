// The leave analysis "ピン残り分析" over a season's sheet files: 1,000 files
// of 30 games with pins left in every open frame, read, analysed and drawn as
// the window's page, beside reading the same files into sheets alone; and
// lanetally-cli leaves --summary over the same files, a process of its own,
// beside a bare start of that program plus reading the files into sheets.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "BenchFixtures.h"
#include "Compare.h"
#include "Process.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "base/AppSettings.h"
#include "results/Leaves.h"
#include "results/LeavesRenderer.h"
#include "sheet/OldMarks.h"
#include "sheet/SheetFile.h"

namespace {

constexpr int kSheetFiles = 1000;
constexpr int kGamesPerFile = 30;

// The first balls that leave pins, with the pins they leave.
struct Leave {
    const char* firstBall;
    std::initializer_list<int> pins;
};
const Leave kLeaves[] = {{"9", {10}},      {"9", {7}},       {"h", {7, 10}},   {"8", {3, 6}},
                         {"7", {2, 4, 7}}, {"9", {5}},       {"g", {4, 6, 7}}, {"8", {2, 8}},
                         {"8", {6, 10}},   {"7", {1, 2, 4}}, {"9", {8}}};
const QString kHits[] = {sheet::glyph::kPocket,   sheet::glyph::kBrooklyn,  sheet::glyph::kCenter,
                         sheet::glyph::kMissLeft, sheet::glyph::kMissRight, sheet::glyph::kPocket};

// A sheet of 30 games: each frame a strike or a leave, made or missed, each
// first ball with a hit position.
sheet::SheetModel seasonSheet(int file) {
    sheet::SheetModel sheet;
    sheet.SheetDate = {2003, static_cast<int16_t>(1 + file % 12),
                       static_cast<int16_t>(1 + file % 28)};
    sheet.sheetCenter = QStringLiteral("ABC");
    sheet.currentGame = kGamesPerFile;
    for (int g = 1; g <= kGamesPerFile; ++g) {
        sheet::SheetGame& game = sheet.game(g);
        for (int k = 0; k < 9; ++k) {
            const int n = file * 31 + g * 9 + k;
            const auto first = static_cast<size_t>(2 * k);
            if (n % 4 == 0) {
                game.MarkCell[first] = sheet::glyph::kStrike;
            } else {
                const Leave& leave = kLeaves[n % std::size(kLeaves)];
                game.MarkCell[first] = QString::fromLatin1(leave.firstBall);
                game.MarkCell[first + 1] = n % 3 == 0 ? QStringLiteral("-") : sheet::glyph::kSpare;
                for (int pin : leave.pins)
                    game.pinState[static_cast<size_t>(pin - 1)][static_cast<size_t>(k)] =
                        sheet::PinLeftAfterFirst;
            }
        }
        game.MarkCell[18] = sheet::glyph::kStrike;
        game.MarkCell[19] = sheet::glyph::kStrike;
        game.MarkCell[20] = QStringLiteral("9");
        for (int h = 0; h < sheet::kHitCells; ++h)
            game.HitCell[static_cast<size_t>(h)] = kHits[(g + h) % std::size(kHits)];
    }
    return sheet;
}

// The files, written once per run.
const QStringList& sheetFiles() {
    static const QStringList paths = [] {
        QStringList p;
        const QDir dir(bench::workDir().path());
        dir.mkpath(QStringLiteral("leaves"));
        for (int i = 0; i < kSheetFiles; ++i) {
            const QString path =
                dir.filePath(QStringLiteral("leaves/B%1.dat").arg(i, 4, 10, QChar(u'0')));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(sheetFileBytes(seasonSheet(i)));
            p << path;
        }
        return p;
    }();
    return paths;
}

// Reads every file into a sheet of its own; false when one could not be read.
template <typename EachSheet>
bool readAll(EachSheet&& each) {
    const sheet::MarkCodes codes;
    for (const QString& path : sheetFiles()) {
        auto sheet = std::make_unique<sheet::SheetModel>();
        if (!LoadSheetFile(path, codes, *sheet).ok()) return false;
        each(*sheet);
    }
    return true;
}

// Baseline: the files read into sheets.
void BM_ReadSheetFiles(benchmark::State& state) {
    sheetFiles();
    for (auto _ : state) {
        int games = 0;
        if (!readAll([&](const sheet::SheetModel& sheet) { games += sheet.currentGame; }))
            state.SkipWithError("a sheet file was not read");
        benchmark::DoNotOptimize(games);
    }
}
BENCHMARK(BM_ReadSheetFiles)->Unit(benchmark::kMillisecond);

// What the window does with the files picked: read, analyse, and draw the
// page's picture.
void BM_AnalyseSheetFiles(benchmark::State& state) {
    sheetFiles();
    for (auto _ : state) {
        const results::SheetFilesAnalysis files =
            results::analyseSheetFiles(sheetFiles(), base::AppSettings());
        if (!files.unreadable.isEmpty()) state.SkipWithError("a sheet file was not read");
        const results::LeavesPage page = makeLeavesPage(files.analysis, sheetFilesSource(files));
        benchmark::DoNotOptimize(renderLeavesPicture(page, 640));
        if (files.analysis.summary().racksWithLeave == 0) state.SkipWithError("no leaves analysed");
    }
}
BENCHMARK(BM_AnalyseSheetFiles)->Unit(benchmark::kMillisecond);

// A configuration folder whose settings name the mark codes, as a user's do.
const std::string& leavesConfigHome() {
    static const std::string home = [] {
        const QString dir = bench::workDir().filePath(QStringLiteral("leaves-config"));
        app::SettingsStore store(dir + QStringLiteral("/Lanetally/Lanetally.ini"));
        store.write(app::settingskeys::DataDirectory.text(), bench::workDir().path());
        for (const app::settingskeys::Key& key :
             {app::settingskeys::StrikeMark, app::settingskeys::SpareMark,
              app::settingskeys::SplitMark})
            store.write(key.text(), QString::fromLatin1(key.absentValue));
        return dir.toStdString();
    }();
    return home;
}

// The command line over the same files (the child's CPU time).
void BM_CliLeavesSummary(benchmark::State& state) {
    std::vector<std::string> argv{LANETALLY_CLI_PATH, "leaves", "--summary"};
    for (const QString& path : sheetFiles()) argv.push_back(path.toStdString());
    bench::measureChild(state, argv, {{"XDG_CONFIG_HOME", leavesConfigHome()}});
}
BENCHMARK(BM_CliLeavesSummary)->Unit(benchmark::kMillisecond);

BENCH_COMPARE(bench::timeRatio("lanetally-cli leaves --summary over 1,000 sheet files of 30 games",
                               "BM_CliLeavesSummary", {"BM_CliBareStart", "BM_ReadSheetFiles"},
                               "bare start of lanetally-cli + reading the files into sheets", 1.3));

BENCH_COMPARE(bench::timeRatio(
    "Leave analysis of 1,000 sheet files of 30 games (read, analyse, draw the page)",
    "BM_AnalyseSheetFiles", {"BM_ReadSheetFiles"}, "reading the files into sheets", 1.3));

}  // namespace
