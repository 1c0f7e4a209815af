// Bringing history in: lanetally-cli import of 1,000 score-sheet files and a
// CSV file of 10,000 lines into a results file of 20,000 entries, beside
// reading the same inputs with the program's own readers (the sheet reader,
// the CSV reader) and copying the store with cp; once into a store in date
// order and once into the same store with one entry out of order. Each run
// starts from a fresh copy of the store.
//
// How the placement grows: 1,000 and 10,000 CSV lines placed into the store
// (the duplicate check, the placement by date) in this process, into the
// store out of order beside the store in order: the cost per line is to be
// the same whatever the store's order and however many lines come.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <memory>

#include "BenchFixtures.h"
#include "Compare.h"
#include "Process.h"
#include "exchange/Csv.h"
#include "exchange/Import.h"
#include "results/ResultsFormat.h"
#include "sheet/OldMarks.h"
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

// 20,000 entries of 30 games in date order, one a day from 1990-01-01.
results::ResultsStore orderedStore() {
    results::ResultsStore store(bench::kLargestCapacity);
    const QDate first(1990, 1, 1);
    for (int i = 0; i < kStoreEntries; ++i) {
        const QDate d = first.addDays(i);
        store.appendRecord(bench::fullEntry(d.year(), d.month(), d.day(), i));
    }
    return store;
}

// The same entries with the last one (the latest date) moved to the front:
// one entry out of date order.
results::ResultsStore outOfOrderStore() {
    results::ResultsStore store = orderedStore();
    const results::ResultRecord last = store.at(store.RecordCount - 1);
    store.removeRecord(store.RecordCount - 1);
    store.insertRecord(0, last);
    return store;
}

QString storeFile(bool ordered) {
    const QString name = ordered ? QStringLiteral("Store.dat") : QStringLiteral("Unordered.dat");
    const QString p = importDir() + u'/' + name;
    if (!QFile::exists(p))
        writeBytes(p, formatResultsData(ordered ? orderedStore() : outOfOrderStore()));
    return p;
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

QByteArray csvBytes(int lines) {
    QByteArray csv("date,game1,game2,game3\n");
    for (int i = 0; i < lines; ++i) {
        csv += QStringLiteral("%1-%2-%3,%4,%5,%6\n")
                   .arg(1990 + i % 50)
                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                   .arg(1 + (i / 12) % 28, 2, 10, QLatin1Char('0'))
                   .arg(i % 301)
                   .arg((i + 7) % 301)
                   .arg((i + 13) % 301)
                   .toLatin1();
    }
    return csv;
}

const std::string& csvFile() {
    static const std::string path = [] {
        const QString p = importDir() + QStringLiteral("/History.csv");
        writeBytes(p, csvBytes(kCsvLines));
        return p.toStdString();
    }();
    return path;
}

std::vector<std::string> historyInputs() {
    std::vector<std::string> inputs = sheetFiles();
    inputs.push_back(csvFile());
    return inputs;
}

// sh copies the store afresh and runs the import on the copy; the child's CPU
// time counts both.
void measureImport(benchmark::State& state, const QString& store,
                   const std::vector<std::string>& inputs) {
    const std::string work = (importDir() + QStringLiteral("/Work.dat")).toStdString();
    std::vector<std::string> argv{
        "sh",
        "-c",
        "src=$0; dst=$1; cli=$2; shift 2; cp \"$src\" \"$dst\" && exec \"$cli\" import "
        "\"$dst\" \"$@\"",
        store.toStdString(),
        work,
        kCli};
    argv.insert(argv.end(), inputs.begin(), inputs.end());
    bench::measureChild(
        state, argv,
        {{"HOME", (importDir() + QStringLiteral("/home")).toStdString()},
         {"XDG_CONFIG_HOME", (importDir() + QStringLiteral("/home")).toStdString()}});
}

void BM_CliImportHistory(benchmark::State& state) {
    measureImport(state, storeFile(true), historyInputs());
}
BENCHMARK(BM_CliImportHistory)->Unit(benchmark::kMillisecond);

void BM_CliImportHistoryOutOfOrder(benchmark::State& state) {
    measureImport(state, storeFile(false), historyInputs());
}
BENCHMARK(BM_CliImportHistoryOutOfOrder)->Unit(benchmark::kMillisecond);

// Baseline: the inputs read with the program's own readers, each sheet file
// into a sheet and the CSV file record by record.
void BM_ReadImportInputs(benchmark::State& state) {
    const std::vector<std::string> sheets = sheetFiles();
    const QString csv = QString::fromStdString(csvFile());
    const sheet::MarkCodes codes;
    for (auto _ : state) {
        for (const std::string& path : sheets) {
            auto sheet = std::make_unique<sheet::SheetModel>();
            if (!LoadSheetFile(QString::fromStdString(path), codes, *sheet).ok())
                state.SkipWithError("a sheet file was not read");
        }
        QFile f(csv);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("the CSV file was not read");
        exchange::csv::Reader reader(f.readAll());
        exchange::csv::Record record;
        int records = 0;
        while (reader.next(&record)) ++records;
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_ReadImportInputs)->Unit(benchmark::kMillisecond);

// Baseline: cp of the store (the child's CPU time).
void BM_CopyImportStoreWithCp(benchmark::State& state) {
    const std::string to = (importDir() + QStringLiteral("/Copy.dat")).toStdString();
    bench::measureChild(state, {"cp", storeFile(true).toStdString(), to});
}
BENCHMARK(BM_CopyImportStoreWithCp)->Unit(benchmark::kMillisecond);

BENCH_COMPARE(
    bench::timeRatio("lanetally-cli import: 1,000 sheets and 10,000 CSV lines into 20,000 entries",
                     "BM_CliImportHistory", {"BM_ReadImportInputs", "BM_CopyImportStoreWithCp"},
                     "reading the inputs + cp of the store", 3.0));
BENCH_COMPARE(bench::timeRatio("The same import into the store with one entry out of date order",
                               "BM_CliImportHistoryOutOfOrder",
                               {"BM_ReadImportInputs", "BM_CopyImportStoreWithCp"},
                               "reading the inputs + cp of the store", 3.0));

// The CSV lines as the import reads them, the first `lines` of them.
QList<exchange::importing::Input> csvInputs(int lines) {
    return exchange::importing::fileInputs(QString::fromStdString(csvFile()), sheet::MarkCodes{})
        .first(lines);
}

// The placement alone: CSV lines put into the store (duplicate check and
// placement by date), each run into a fresh copy of the store.
void BM_ImportPlacement(benchmark::State& state) {
    const bool ordered = state.range(0) != 0;
    const auto lines = static_cast<int>(state.range(1));
    const results::ResultsStore store = ordered ? orderedStore() : outOfOrderStore();
    const QList<exchange::importing::Input> inputs = csvInputs(lines);
    for (auto _ : state) {
        state.PauseTiming();
        results::ResultsStore copy = store;
        state.ResumeTiming();
        const QList<exchange::importing::Outcome> outcomes =
            exchange::importing::apply(copy, inputs, bench::kLargestCapacity);
        if (copy.RecordCount <= store.RecordCount) state.SkipWithError("nothing was placed");
        benchmark::DoNotOptimize(outcomes.size());
    }
}
BENCHMARK(BM_ImportPlacement)
    ->ArgNames({"ordered", "lines"})
    ->Args({1, 1000})
    ->Args({0, 1000})
    ->Args({1, 10000})
    ->Args({0, 10000})
    ->Unit(benchmark::kMillisecond);

BENCH_COMPARE(bench::timeRatio("Placing 1,000 CSV lines into 20,000 entries, one out of order",
                               "BM_ImportPlacement/ordered:0/lines:1000",
                               {"BM_ImportPlacement/ordered:1/lines:1000"},
                               "the same into the store in order", 1.5));
BENCH_COMPARE(bench::timeRatio("Placing 10,000 CSV lines into 20,000 entries, one out of order",
                               "BM_ImportPlacement/ordered:0/lines:10000",
                               {"BM_ImportPlacement/ordered:1/lines:10000"},
                               "the same into the store in order", 1.5));

// The cost of each further line: (10,000 lines - 1,000 lines) / 9,000, out of
// order beside in order.
BENCH_COMPARE([](const bench::Figures& f) -> std::optional<bench::Row> {
    const char* names[] = {
        "BM_ImportPlacement/ordered:0/lines:1000", "BM_ImportPlacement/ordered:0/lines:10000",
        "BM_ImportPlacement/ordered:1/lines:1000", "BM_ImportPlacement/ordered:1/lines:10000"};
    for (const char* n : names)
        if (!f.count(n)) return std::nullopt;
    const auto perLine = [&](const char* few, const char* many) {
        return std::max(0.0, f.at(many).ms - f.at(few).ms) / 9000.0;
    };
    const double unordered = perLine(names[0], names[1]);
    const double ordered = perLine(names[2], names[3]);
    const auto us = [](double ms) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f us", ms * 1e3);
        return std::string(text);
    };
    const double ratio = ordered > 0 ? unordered / ordered : 0;
    return bench::Row{"Each further CSV line (1,000 to 10,000) into the store out of order",
                      us(unordered) + " a line",
                      "the same into the store in order " + us(ordered) + " a line",
                      ratio,
                      "<= 1.5x",
                      ratio <= 1.5};
});

}  // namespace
