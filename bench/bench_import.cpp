// Bringing history in: lanetally-cli import of 1,000 score-sheet files and a
// CSV file of 10,000 lines into a results file of 20,000 entries, beside the
// same command bringing in one line (one read and one write of that store).
// Each run starts from a fresh copy of the store.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "BenchFixtures.h"
#include "Compare.h"
#include "Process.h"
#include "results/ResultsFormat.h"
#include "sheet/SheetFile.h"

namespace {

constexpr int kStoreEntries = 20000;
constexpr int kSheets = 1000;
constexpr int kCsvLines = 10000;

const std::string kCli = LANETALLY_CLI_PATH;

QString importDir() {
    static const QString dir = [] {
        const QString d = bench::workDir().filePath(QStringLiteral("import"));
        QDir().mkpath(d);
        QDir().mkpath(d + QStringLiteral("/home"));
        return d;
    }();
    return dir;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// 20,000 entries of 30 games, one a day from 1990.
const QString& storeFile() {
    static const QString path = [] {
        results::ResultsStore store(kStoreEntries);
        const results::ResultsStore largest = bench::largestStore();
        for (int i = 0; i < kStoreEntries; ++i) store.appendRecord(largest.at(i));
        const QString p = importDir() + QStringLiteral("/Store.dat");
        writeBytes(p, formatResultsData(store));
        return p;
    }();
    return path;
}

// The sheets: three games each, dated across the store's years, so that
// every entry goes between entries already there.
const std::vector<std::string>& sheetFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        sheet::SheetModel sheet = bench::fullSheet();
        sheet.currentGame = 3;
        for (int i = 0; i < kSheets; ++i) {
            sheet.SheetDate = {1990 + i % 50, 1 + i % 12, static_cast<int16_t>(1 + i % 28)};
            const QString p = importDir() + QStringLiteral("/S%1.dat").arg(i);
            writeBytes(p, sheetFileBytes(sheet));
            out.push_back(p.toStdString());
        }
        return out;
    }();
    return files;
}

const std::string& csvFile() {
    static const std::string path = [] {
        QByteArray csv("date,game1,game2,game3\n");
        for (int i = 0; i < kCsvLines; ++i) {
            csv += QStringLiteral("%1-%2-%3,%4,%5,%6\n")
                       .arg(1990 + i % 50)
                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + (i / 12) % 28, 2, 10, QLatin1Char('0'))
                       .arg(i % 301)
                       .arg((i + 7) % 301)
                       .arg((i + 13) % 301)
                       .toLatin1();
        }
        const QString p = importDir() + QStringLiteral("/History.csv");
        writeBytes(p, csv);
        return p.toStdString();
    }();
    return path;
}

const std::string& oneLineFile() {
    static const std::string path = [] {
        const QString p = importDir() + QStringLiteral("/One.csv");
        writeBytes(p, "2030-01-01,200\n");
        return p.toStdString();
    }();
    return path;
}

// sh copies the store afresh and runs the import on the copy; the child's CPU
// time counts both.
void measureImport(benchmark::State& state, const std::vector<std::string>& inputs) {
    const std::string work = (importDir() + QStringLiteral("/Work.dat")).toStdString();
    std::vector<std::string> argv{
        "sh",
        "-c",
        "src=$0; dst=$1; cli=$2; shift 2; cp \"$src\" \"$dst\" && exec \"$cli\" import "
        "\"$dst\" \"$@\"",
        storeFile().toStdString(),
        work,
        kCli};
    argv.insert(argv.end(), inputs.begin(), inputs.end());
    bench::measureChild(
        state, argv,
        {{"HOME", (importDir() + QStringLiteral("/home")).toStdString()},
         {"XDG_CONFIG_HOME", (importDir() + QStringLiteral("/home")).toStdString()}});
}

void BM_CliImportHistory(benchmark::State& state) {
    std::vector<std::string> inputs = sheetFiles();
    inputs.push_back(csvFile());
    measureImport(state, inputs);
}
BENCHMARK(BM_CliImportHistory)->Unit(benchmark::kMillisecond);

void BM_CliImportOneLine(benchmark::State& state) {
    measureImport(state, {oneLineFile()});
}
BENCHMARK(BM_CliImportOneLine)->Unit(benchmark::kMillisecond);

// Shown for its size: the bound of this work is yet to be settled.
BENCH_COMPARE([](const bench::Figures& f) -> std::optional<bench::Row> {
    if (!f.count("BM_CliImportHistory") || !f.count("BM_CliImportOneLine")) return std::nullopt;
    const double figure = f.at("BM_CliImportHistory").ms;
    const double baseline = f.at("BM_CliImportOneLine").ms;
    bench::Row row{
        "lanetally-cli import: 1,000 sheets and 10,000 CSV lines into 20,000 entries",
        bench::formatMs(figure),
        "the same store read and written once (one line imported) " + bench::formatMs(baseline),
        figure / baseline,
        "shown",
        true};
    row.shownOnly = true;
    return row;
});

}  // namespace
