#include <QFileInfo>

#include "app/AppSettings.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "base/FolderLock.h"
#include "base/SafeFile.h"
#include "cli/Commands.h"
#include "results/Import.h"
#include "results/ResultsFile.h"
#include "results/ResultsFileOps.h"
#include "sheet/OldMarks.h"
#include "sheet/SheetFile.h"

// `import RESULTSFILE [--dry-run] FILE...`: brings saved score sheets and CSV
// files of dates and scores into a results file. One line an input entry
// says what became of it; with any input refused nothing is written. The
// results file is read and written under the data folder's lock, with the
// same safe save (and backup) as registering a sheet in the window.

namespace {

int usage(QTextStream& err) {
    err << "usage: lanetally-cli import RESULTSFILE [--dry-run] FILE...\n";
    return 2;
}

// The capacity: the settings' MaxData when they name one, else the most a
// results file can hold.
int capacityOf(const SettingsStore& settings) {
    const QString text = settings.read(settingskeys::MaxData.text());
    if (text.trimmed().isEmpty()) return importing::kLargestCapacity;
    return settingsrules::maxData(text);
}

QList<importing::Input> inputsOf(const QString& file, const MarkCodes& codes) {
    QByteArray bytes;
    const safefile::ReadResult read = safefile::ReadWholeFile(
        file, std::max(kMaxSheetFileBytes, importing::kMaxCsvFileBytes), &bytes);
    if (!read.ok()) {
        importing::Input input;
        input.file = file;
        input.refused = true;
        input.reason = QStringLiteral("cannot read (%1)").arg(read.describe());
        return {input};
    }
    if (importing::RecogniseFile(bytes) == importing::FileKind::Csv)
        return importing::CsvInputs(file, bytes);
    if (bytes.size() > kMaxSheetFileBytes) {
        importing::Input input;
        input.file = file;
        input.refused = true;
        input.reason =
            QStringLiteral("not a score sheet (larger than %1 bytes)").arg(kMaxSheetFileBytes);
        return {input};
    }
    return {importing::SheetInput(file, bytes, codes)};
}

}  // namespace

int runImportCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    bool dryRun = false;
    QStringList files;
    for (const QString& a : args) {
        if (a == QStringLiteral("--dry-run"))
            dryRun = true;
        else if (a.isEmpty() || a.startsWith(u'-'))
            return usage(err);
        else
            files << a;
    }
    if (files.size() < 2) return usage(err);
    const QString path = files.takeFirst();

    const SettingsStore settings;
    const int capacity = capacityOf(settings);
    const MarkCodes codes = markCodesOf(readStartupSettings(settings).settings);
    QList<importing::Input> inputs;
    for (const QString& file : files) inputs += inputsOf(file, codes);

    // One writer at a time: from the read to the write the data folder is
    // ours. Where no lock file can be made the read or the write meets the
    // real error.
    FolderLock lock(DataFolderOf(path));
    if (!lock.lock() && lock.busy()) {
        err << "lanetally-cli: " << path << ": another program is writing in " << DataFolderOf(path)
            << "\n";
        return 1;
    }

    ResultsStore store(capacity);
    const bool exists = QFileInfo::exists(path);
    if (!exists) {
        // A file that is gone while its backup is there was lost, not never
        // made: a new file would hide that.
        if (!FindBackup(path).isEmpty()) {
            err << "lanetally-cli: " << path
                << ": no such file, but its backup is there; restore it first\n";
            return 1;
        }
    } else {
        const ParsedResults parsed = ReadResultsData(path, store);
        if (parsed.cutAtCapacity) {
            err << "lanetally-cli: " << path << ": more than " << capacity
                << " entries, the capacity set by MaxData\n";
            return 1;
        }
        if (!parsed.problem.ok() || store.partial) {
            err << "lanetally-cli: " << path;
            if (parsed.problem.line > 0) err << ": line " << parsed.problem.line;
            err << ": "
                << (parsed.problem.detail.isEmpty() ? QStringLiteral("cannot read")
                                                    : parsed.problem.detail)
                << "\n";
            return 1;
        }
    }

    const QList<importing::Outcome> outcomes = importing::Apply(store, inputs, capacity);
    bool added = false;
    for (const importing::Outcome& o : outcomes) {
        out << o.text() << '\n';
        added = added || o.action == importing::Action::Added;
    }
    out.flush();
    if (importing::AnyRefused(outcomes)) {
        err << "lanetally-cli: nothing written: some input was refused\n";
        return 1;
    }
    if (dryRun || (exists && !added)) return 0;

    // The lock keeps other writers out; a writer that takes no lock is still
    // not written over.
    if (!SourceUnchanged(path, store)) {
        err << "lanetally-cli: " << path << ": changed by another program while it was read; "
            << "nothing written\n";
        return 1;
    }
    const ResultsSave saved = SaveResultsFile(path, store);
    if (!saved.ok()) {
        err << "lanetally-cli: " << path << ": " << saved.reason << "\n";
        // Only a step after the replace failed: the entries are in the file.
        return saved.replaced ? 0 : 1;
    }
    return 0;
}
