#include "app/AppSettings.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "base/FolderLock.h"
#include "base/SafeFile.h"
#include "cli/Commands.h"
#include "exchange/Import.h"
#include "results/ResultsFileOps.h"
#include "sheet/OldMarks.h"

namespace cli {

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
int capacityOf(const app::SettingsStore& settings) {
    const QString text = settings.read(app::settingskeys::MaxData.text());
    if (text.trimmed().isEmpty()) return exchange::importing::kLargestCapacity;
    return app::settingsrules::maxData(text);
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

    // What earlier saves of the results file left behind when they were cut
    // short goes, whether or not this import writes; a dry run leaves the
    // folder as it is.
    if (!dryRun) base::safefile::removeLeftoverTemporariesOf(path);

    const app::SettingsStore settings;
    const int capacity = capacityOf(settings);
    const sheet::MarkCodes codes = sheet::markCodesOf(readStartupSettings(settings).settings);
    QList<exchange::importing::Input> inputs;
    for (const QString& file : files) inputs.append(exchange::importing::fileInputs(file, codes));

    // One writer at a time: from the read to the write the data folder is
    // ours (the plan and the commit take the lock held here again). Where no
    // lock file can be made the read or the write meets the real error.
    const auto busy = [&] {
        err << "lanetally-cli: " << path << ": another program is writing in "
            << results::dataFolderOf(path) << "\n";
        return 1;
    };
    base::FolderLock lock(results::dataFolderOf(path));
    if (!lock.lock() && lock.busy()) return busy();
    exchange::importing::Plan plan = exchange::importing::planImport(path, inputs, capacity);
    switch (plan.stop) {
        case exchange::importing::Stop::Busy:
            return busy();
        case exchange::importing::Stop::LostFile:
            err << "lanetally-cli: " << path
                << ": no such file, but its backup is there; restore it first\n";
            return 1;
        case exchange::importing::Stop::OverCapacity:
            err << "lanetally-cli: " << path << ": more than " << capacity
                << " entries, the capacity set by MaxData\n";
            return 1;
        case exchange::importing::Stop::Unreadable:
            err << "lanetally-cli: " << path;
            if (plan.problem.line > 0) err << ": line " << plan.problem.line;
            err << ": "
                << (plan.problem.detail.isEmpty() ? QStringLiteral("cannot read")
                                                  : plan.problem.detail)
                << "\n";
            return 1;
        default:
            break;
    }

    for (const exchange::importing::Outcome& o : plan.outcomes) out << o.text() << '\n';
    out.flush();
    if (exchange::importing::anyRefused(plan.outcomes)) {
        err << "lanetally-cli: nothing written: some input was refused\n";
        return 1;
    }
    if (dryRun) return 0;
    if (exchange::importing::commitImport(plan)) {
        if (!plan.saved.ok()) err << "lanetally-cli: " << path << ": " << plan.saved.reason << "\n";
        return 0;
    }
    if (plan.stop == exchange::importing::Stop::Busy) return busy();
    if (plan.stop == exchange::importing::Stop::Changed) {
        err << "lanetally-cli: " << path << ": changed by another program while it was read; "
            << "nothing written\n";
        return 1;
    }
    err << "lanetally-cli: " << path << ": " << plan.saved.reason << "\n";
    return 1;
}

}  // namespace cli
