// The command line as a script meets it, each run a process of its own: the
// results command on the full results file beside a bare start of the same
// program (Qt's core, no command: the usage line) plus cat of the file, and
// beside wc -l for scale; its peak memory beside the same command on an empty
// file, and the sheet command on 40 games beside the same command on an empty
// input.
#include <benchmark/benchmark.h>

#include <QFile>

#include "BenchFixtures.h"
#include "Compare.h"
#include "Process.h"
#include "sheet/SheetFile.h"

namespace {

const std::string kCli = LANETALLY_CLI_PATH;

std::string writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = bench::workDir().filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    return path.toStdString();
}

const std::string& emptyResultsFile() {
    static const std::string path = writeFile(QStringLiteral("Empty.dat"), " 0 \r\n");
    return path;
}

const std::string& fullSheetFile() {
    static const std::string path =
        writeFile(QStringLiteral("Full.sht"), sheetFileBytes(bench::fullSheet()));
    return path;
}

const std::string& emptySheetFile() {
    static const std::string path = writeFile(QStringLiteral("Empty.sht"), {});
    return path;
}

void BM_WcLines(benchmark::State& state) {
    bench::measureChild(state, {"wc", "-l", bench::largestFilePath().toStdString()});
}
BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond);

void BM_Cat(benchmark::State& state) {
    bench::measureChild(state, {"cat", bench::largestFilePath().toStdString()});
}
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond);

// The program started and ended with nothing to do: Qt's core loaded, the
// command line read, the usage line written (status 2).
void BM_CliBareStart(benchmark::State& state) {
    bench::measureChild(state, {kCli}, {}, false);
}
BENCHMARK(BM_CliBareStart)->Unit(benchmark::kMillisecond);

void BM_CliResultsFull(benchmark::State& state) {
    bench::measureChild(state, {kCli, "results", bench::largestFilePath().toStdString()});
}
BENCHMARK(BM_CliResultsFull)->Unit(benchmark::kMillisecond);

void BM_CliResultsEmpty(benchmark::State& state) {
    bench::measureChild(state, {kCli, "results", emptyResultsFile()});
}
BENCHMARK(BM_CliResultsEmpty)->Unit(benchmark::kMillisecond);

void BM_CliSheetFull(benchmark::State& state) {
    bench::measureChild(state, {kCli, "sheet", fullSheetFile()});
}
BENCHMARK(BM_CliSheetFull)->Unit(benchmark::kMillisecond);

void BM_CliSheetEmptyInput(benchmark::State& state) {
    bench::measureChild(state, {kCli, "sheet", emptySheetFile()}, {}, false);
}
BENCHMARK(BM_CliSheetEmptyInput)->Unit(benchmark::kMillisecond);

BENCH_COMPARE(bench::timeRatio("lanetally-cli results on the full file", "BM_CliResultsFull",
                               {"BM_CliBareStart", "BM_Cat"},
                               "bare start of lanetally-cli + cat of the file", 2.0));
BENCH_COMPARE(bench::shown(bench::timeRatio("lanetally-cli results on the full file, for scale",
                                            "BM_CliResultsFull", {"BM_WcLines"}, "wc -l", 3.0)));
BENCH_COMPARE(bench::shown(bench::timeRatio("bare start of lanetally-cli (for scale)",
                                            "BM_CliBareStart", {"BM_WcLines"}, "wc -l", 3.0)));
BENCH_COMPARE(bench::shown(bench::timeRatio("cat of the full file (for scale)", "BM_Cat",
                                            {"BM_WcLines"}, "wc -l", 3.0)));
BENCH_COMPARE(bench::timeRatio("lanetally-cli sheet on 40 games", "BM_CliSheetFull",
                               {"BM_CliSheetEmptyInput"}, "the command on an empty input", 1.3));

BENCH_COMPARE([](const bench::Figures& f) -> std::optional<bench::Row> {
    if (!f.count("BM_CliResultsFull") || !f.count("BM_CliResultsEmpty")) return std::nullopt;
    const double peak = f.at("BM_CliResultsFull").counter("peak_MB");
    const double bare = f.at("BM_CliResultsEmpty").counter("peak_MB");
    const double file = bench::fileMB(bench::largestFilePath());
    const double budget = bare + 2 * file;
    return bench::Row{
        "lanetally-cli results, peak memory",
        bench::formatMB(peak),
        "bare process " + bench::formatMB(bare) + " + 2x file " + bench::formatMB(2 * file),
        peak / budget,
        "<= 1.0x",
        peak <= budget};
});

}  // namespace
