// The results file at the greatest capacity (32767 entries of 30 games, about
// 9.5 MB) as every screen and every registration meets it: read from disk into
// the store beside reading the same bytes and counting their lines; a
// registration of a 30-game sheet into the store of 32,766 entries (read,
// backup, write, sync) and a write-back of the grid's edits beside reading the
// file into the store and copying it with cp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

#include "BenchFixtures.h"
#include "Compare.h"
#include "Process.h"
#include "results/Registration.h"
#include "results/ResultsFile.h"
#include "results/ResultsFileOps.h"
#include "sheet/Marks.h"
#include "sheet/SheetRebuild.h"

namespace {

using bench::kLargestCapacity;

// Baseline: the bytes read whole into memory of their own, as reading a file
// does, and their lines counted.
void BM_ReadBytesCountLines(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(bench::largestFilePath());
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        ::fstat(fd, &st);
        std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(st.st_size) + 1]);
        std::size_t size = 0;
        for (ssize_t n; (n = ::read(fd, buffer.get() + size,
                                    static_cast<std::size_t>(st.st_size) + 1 - size)) > 0;)
            size += static_cast<std::size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(std::count(buffer.get(), buffer.get() + size, '\n'));
    }
}
BENCHMARK(BM_ReadBytesCountLines)->Unit(benchmark::kMillisecond);

// What every screen that shows results does first.
void BM_ReadIntoStore(benchmark::State& state) {
    results::ResultsStore store(kLargestCapacity);
    for (auto _ : state) {
        const results::ParsedResults parsed = readResultsData(bench::largestFilePath(), store);
        if (!parsed.problem.ok() || store.RecordCount != kLargestCapacity)
            state.SkipWithError("the file was not read whole");
    }
}
BENCHMARK(BM_ReadIntoStore)->Unit(benchmark::kMillisecond);

BENCH_COMPARE(bench::timeRatio("Read the full results file into the store", "BM_ReadIntoStore",
                               {"BM_ReadBytesCountLines"}, "read bytes + count lines", 3.0));

// Baseline: cp of the file (the child's CPU time).
void BM_CopyFileWithCp(benchmark::State& state) {
    const std::string from = bench::largestFilePath().toStdString();
    const std::string to = bench::workDir().filePath(QStringLiteral("copy.dat")).toStdString();
    bench::measureChild(state, {"cp", from, to});
}
BENCHMARK(BM_CopyFileWithCp)->Unit(benchmark::kMillisecond);

// A sheet of 30 games (the most an entry holds), dated after every entry.
sheet::SheetModel thirtyGameSheet() {
    sheet::SheetModel sheet = bench::fullSheet();
    sheet.SheetDate = {2099, 12, 31};
    sheet.currentGame = results::kMaxEntryGames;
    return sheet;
}

// One results file, one entry short of full, that each iteration starts from.
struct RegistrationFiles {
    RegistrationFiles() {
        results::ResultsStore store = bench::largestStore();
        store.removeRecord(store.RecordCount - 1);
        bytes = formatResultsData(store);
        settings.maxData = kLargestCapacity;
        settings.dataDirectory = bench::workDir().path();
        settings.dataFilePath = bench::workDir().filePath(QStringLiteral("Register.dat"));
    }
    void reset() const {
        QFile f(settings.dataFilePath);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
    QByteArray bytes;
    base::AppSettings settings;
};

// The sheet's 30 games registered as the last entry: read, backup, write,
// sync.
void BM_RegisterAtCapacity(benchmark::State& state) {
    const RegistrationFiles files;
    sheet::SheetModel sheet = thirtyGameSheet();
    results::ResultsStore store(kLargestCapacity);
    base::PendingChanges pending = base::PendingChanges::SheetNotRegistered;
    bench::SilentDialogs dialogs(ui::Answer::Ok);
    for (auto _ : state) {
        state.PauseTiming();
        files.reset();
        pending = base::PendingChanges::SheetNotRegistered;
        state.ResumeTiming();
        results::Registration registration({sheet, store, files.settings, pending}, dialogs, {});
        if (registration.RegisterSheetGames(base::ScreenKind::Sheet) !=
            results::RegistrationOutcome::Written)
            state.SkipWithError("the registration did not write the file");
    }
}
BENCHMARK(BM_RegisterAtCapacity)->Unit(benchmark::kMillisecond);

// The grid's edits written back over the file the store was read from.
void BM_WriteBackAtCapacity(benchmark::State& state) {
    const RegistrationFiles files;
    files.reset();
    sheet::SheetModel sheet;
    results::ResultsStore store(kLargestCapacity);
    (void)readResultsData(files.settings.dataFilePath, store);
    base::PendingChanges pending = base::PendingChanges::GridEditsNotWritten;
    bench::SilentDialogs dialogs(ui::Answer::Ok);
    for (auto _ : state) {
        pending = base::PendingChanges::GridEditsNotWritten;
        store.at(0).scores[0] = 100 + static_cast<int>(state.iterations() % 100);
        results::Registration registration({sheet, store, files.settings, pending}, dialogs, {});
        if (registration.RegisterSheetGames(base::ScreenKind::Records) !=
            results::RegistrationOutcome::Written)
            state.SkipWithError("the write-back did not write the file");
    }
}
BENCHMARK(BM_WriteBackAtCapacity)->Unit(benchmark::kMillisecond);

BENCH_COMPARE(bench::timeRatio("Registration of 30 games at capacity (read, backup, write, sync)",
                               "BM_RegisterAtCapacity", {"BM_ReadIntoStore", "BM_CopyFileWithCp"},
                               "read into store + cp", 1.3));
BENCH_COMPARE(bench::timeRatio("Write-back of the grid at capacity", "BM_WriteBackAtCapacity",
                               {"BM_ReadIntoStore", "BM_CopyFileWithCp"}, "read into store + cp",
                               1.3));

}  // namespace
