#include "results/ResultsFileOps.h"

#include <QDir>
#include <QFileInfo>

#include "base/FolderLock.h"
#include "results/ResultsFile.h"
#include "ui/Dialogs.h"

namespace results {

namespace {

void tell(ui::Dialogs& dialogs, const QString& text, ui::Icon icon = ui::Icon::None) {
    dialogs.message(text, ui::applicationTitle(), ui::Buttons::Ok, icon, ui::Answer::Ok);
}

// False, with the message, when no data directory is set.
bool checkDataDirectory(const ResultsContext& state, ui::Dialogs& dialogs) {
    if (hasDataDirectory(state)) return true;
    tell(dialogs, resultsmsg::kNoDataDirectory, ui::Icon::Warning);
    return false;
}

// The message's own text, then the file and the reason on a line of their
// own.
QString withFile(const QString& text, const QString& path, const QString& reason) {
    return text + QStringLiteral("\r\n") + base::safefile::failureLine(path, reason);
}

// After a save that replaced the file: nothing to say when every step went
// through; otherwise a warning that names what is left undone.
void warnAfterReplace(ui::Dialogs& dialogs, const ResultsSave& saved, const QString& path) {
    if (saved.ok()) return;
    tell(dialogs, resultsSavedWarningText(saved, path), ui::Icon::Warning);
}

}  // namespace

QString resultsFileErrorText(const QString& text, const QString& path, const QString& reason) {
    return withFile(text, path, reason);
}

QString resultsReadFailureText(const ResultsProblem& problem, const QString& path) {
    QString where = path;
    if (problem.line > 0) where += QStringLiteral(":%1").arg(problem.line);
    QString text = resultsErrorMessage(problem.error);
    if (text.isEmpty()) text = resultsmsg::kNoAccess;
    return withFile(text, where, problem.detail);
}

QString resultsSavedWarningText(const ResultsSave& saved, const QString& path) {
    if (saved.ok()) return {};
    return saved.folder.isEmpty()
               ? withFile(resultsmsg::kSavedWithoutBackup, backupPath(path), saved.reason)
               : withFile(resultsmsg::kSavedFolderNotSynced, saved.folder, saved.reason);
}

bool lockDataFolder(base::FolderLock& lock, const QString&, ui::Dialogs& dialogs) {
    // A folder where the lock file cannot be made (missing, read-only) has
    // no other writer either: the file operation then says what is wrong.
    if (lock.lock() || !lock.busy()) return true;
    tell(dialogs, withFile(resultsmsg::kBusy, lock.path(), lock.error()), ui::Icon::Warning);
    return false;
}

QString dataFolderOf(const QString& dataFilePath) {
    const QFileInfo info(dataFilePath);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absolutePath() : QFileInfo(real).absolutePath();
}

bool hasDataDirectory(const ResultsContext& state) {
    return !state.settings.dataDirectory.trimmed().isEmpty();
}

LoadOutcome ReadResultsFile(ResultsContext state, ui::Dialogs& dialogs,
                            base::ScreenKind activeScreen) {
    // Without a file to show, the grid and the graphs end there; the sheet's
    // registration goes on to its own failure.
    const LoadOutcome noFile =
        activeScreen == base::ScreenKind::Sheet ? LoadOutcome::Failed : LoadOutcome::Stopped;
    if (!checkDataDirectory(state, dialogs)) return noFile;
    ResultsStore& store = state.results;
    const ParsedResults read = readResultsData(state.settings.dataFilePath, store);
    switch (read.problem.error) {
        case ResultsError::None:
            break;
        case ResultsError::NotFound:
            // With its backup still there the file was lost, not never made:
            // restoring the backup keeps the data that a new file would bury.
            if (!findBackup(state.settings.dataFilePath).isEmpty()) {
                if (dialogs.message(resultsmsg::kMissingWithBackup, ui::applicationTitle(),
                                    ui::Buttons::YesNo, ui::Icon::Warning,
                                    ui::Answer::No) != ui::Answer::Yes)
                    return noFile;
                const ResultsSave restored =
                    restoreResultsBackupSaving(state.settings.dataFilePath);
                if (!restored.replaced) {
                    tell(dialogs, withFile(resultsmsg::kNoAccess, state.settings.dataFilePath,
                                           restored.reason));
                    return LoadOutcome::Failed;
                }
                warnAfterReplace(dialogs, restored, state.settings.dataFilePath);
                return ReadResultsFile(state, dialogs, activeScreen);
            }
            if (activeScreen != base::ScreenKind::Sheet) {
                // Not a silent empty screen: the bowler learns where the file
                // is looked for and how results come in.
                tell(dialogs,
                     resultsmsg::kNoResultsFile + QStringLiteral("\r\n") +
                         QDir::toNativeSeparators(state.settings.dataFilePath) +
                         QStringLiteral("\r\n") + resultsmsg::kNoResultsFileHelp,
                     ui::Icon::Information);
                return LoadOutcome::Stopped;
            }
            if (dialogs.message(resultsmsg::kMissing, ui::applicationTitle(), ui::Buttons::OkCancel,
                                ui::Icon::Warning, ui::Answer::Ok) != ui::Answer::Ok)
                return LoadOutcome::Failed;
            store.clear();
            return LoadOutcome::Created;
        default:
            tell(dialogs, resultsReadFailureText(read.problem, state.settings.dataFilePath));
            return LoadOutcome::Failed;
    }
    if (read.newFile) return LoadOutcome::Created;
    if (read.cutAtCapacity) tell(dialogs, resultsmsg::kReadOverCapacity, ui::Icon::Critical);
    return LoadOutcome::Loaded;
}

bool confirmRoomForEntry(const ResultsStore& store, ui::Dialogs& dialogs) {
    if (store.partial && !store.cutAtCapacity) {
        tell(dialogs, withFile(resultsmsg::kNoAccess,
                               QString::fromStdString(store.source ? store.source->path : ""),
                               QStringLiteral("the file was not read whole")));
        return false;
    }
    if (store.cutAtCapacity || !store.hasRoom()) {
        tell(dialogs, resultsmsg::kWriteOverCapacity, ui::Icon::Critical);
        return false;
    }
    return true;
}

bool WriteResultsFile(ResultsContext state, ui::Dialogs& dialogs) {
    if (!checkDataDirectory(state, dialogs)) return false;
    const QString path = state.settings.dataFilePath;
    // One writer at a time: the check and the write under the folder's lock
    // (a caller that read the file under the lock holds it already).
    base::FolderLock lock(dataFolderOf(path));
    if (!lockDataFolder(lock, path, dialogs)) return false;
    // Never over a file that changed (or went away) since the store was read.
    if (!sourceUnchanged(path, state.results)) {
        tell(dialogs, resultsmsg::kChangedSinceRead, ui::Icon::Warning);
        return false;
    }
    const ResultsSave saved = saveResultsFile(path, state.results);
    if (saved.error == ResultsError::StoreFull) {
        tell(dialogs, resultsmsg::kWriteOverCapacity, ui::Icon::Critical);
        return false;
    }
    if (!saved.replaced) {
        tell(dialogs, withFile(resultsmsg::kNoAccess, path, saved.reason));
        return false;
    }
    // The new file is in place: the work is saved, whatever a later step
    // says. A store read from the file now matches what the file holds.
    if (state.results.source) state.results.source = stampResultsFile(path);
    state.PendingChanges = base::PendingChanges::Nothing;
    warnAfterReplace(dialogs, saved, path);
    return true;
}

bool RestoreBackup(ResultsContext state, ui::Dialogs& dialogs) {
    if (!checkDataDirectory(state, dialogs)) return false;
    if (dialogs.message(resultsmsg::kConfirmRestore, ui::applicationTitle(), ui::Buttons::YesNo,
                        ui::Icon::None, ui::Answer::No) != ui::Answer::Yes)
        return false;
    const QString path = state.settings.dataFilePath;
    base::FolderLock lock(dataFolderOf(path));
    if (!lockDataFolder(lock, path, dialogs)) return false;
    const ResultsSave restored = restoreResultsBackupSaving(path);
    if (restored.error == ResultsError::NotFound) return false;
    if (!restored.replaced) {
        tell(dialogs, withFile(resultsmsg::kNoAccess, path, restored.reason));
        return false;
    }
    warnAfterReplace(dialogs, restored, path);
    return true;
}

bool restoreGeneration(ResultsContext state, ui::Dialogs& dialogs, const QString& generationPath) {
    if (!checkDataDirectory(state, dialogs)) return false;
    const QString path = state.settings.dataFilePath;
    base::FolderLock lock(dataFolderOf(path));
    if (!lockDataFolder(lock, path, dialogs)) return false;
    const ResultsSave restored = restoreGenerationSaving(path, generationPath);
    if (!restored.replaced) {
        tell(dialogs, withFile(resultsmsg::kNoAccess, path, restored.reason));
        return false;
    }
    warnAfterReplace(dialogs, restored, path);
    (void)readResultsData(path, state.results);
    return true;
}

}  // namespace results
