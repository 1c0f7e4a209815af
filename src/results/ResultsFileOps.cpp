#include "results/ResultsFileOps.h"

#include "results/ResultsFile.h"
#include "ui/Dialogs.h"

namespace {

void tell(ui::Dialogs& dialogs, const QString& text, ui::Icon icon = ui::Icon::None) {
    dialogs.message(text, ui::applicationTitle(), ui::Buttons::Ok, icon, ui::Answer::Ok);
}

// False, with the message, when no data directory is set.
bool checkDataDirectory(const ResultsContext& state, ui::Dialogs& dialogs) {
    if (HasDataDirectory(state)) return true;
    tell(dialogs, resultsmsg::NoDataDirectory, ui::Icon::Warning);
    return false;
}

}  // namespace

bool HasDataDirectory(const ResultsContext& state) {
    return !state.settings.dataDirectory.trimmed().isEmpty();
}

LoadOutcome ReadResultsFile(ResultsContext state, ui::Dialogs& dialogs, ScreenKind activeScreen) {
    if (!checkDataDirectory(state, dialogs)) {
        if (activeScreen != ScreenKind::Sheet) state.ProceedFlag = 0;
        return LoadOutcome::Failed;
    }
    ResultsStore& store = state.results;
    const ParsedResults read = ReadResultsData(state.settings.dataFilePath, store);
    switch (read.problem.error) {
        case ResultsError::None:
            break;
        case ResultsError::NotFound:
            // With its backup still there the file was lost, not never made:
            // restoring the backup keeps the data that a new file would bury.
            if (!FindBackup(state.settings.dataFilePath).isEmpty()) {
                if (dialogs.message(resultsmsg::MissingWithBackup, ui::applicationTitle(),
                                    ui::Buttons::YesNo, ui::Icon::Warning,
                                    ui::Answer::No) != ui::Answer::Yes) {
                    if (activeScreen != ScreenKind::Sheet) state.ProceedFlag = 0;
                    return LoadOutcome::Failed;
                }
                if (RestoreResultsBackup(state.settings.dataFilePath) != ResultsError::None) {
                    tell(dialogs, resultsmsg::NoAccess);
                    return LoadOutcome::Failed;
                }
                return ReadResultsFile(state, dialogs, activeScreen);
            }
            if (activeScreen != ScreenKind::Sheet) {
                state.ProceedFlag = 0;
                return LoadOutcome::Failed;
            }
            if (dialogs.message(resultsmsg::Missing, ui::applicationTitle(), ui::Buttons::OkCancel,
                                ui::Icon::Warning, ui::Answer::Ok) != ui::Answer::Ok)
                return LoadOutcome::Failed;
            store.clear();
            return LoadOutcome::Created;
        default:
            tell(dialogs, ResultsErrorMessage(read.problem.error));
            return LoadOutcome::Failed;
    }
    if (read.newFile) return LoadOutcome::Created;
    if (read.cutAtCapacity) tell(dialogs, resultsmsg::ReadOverCapacity, ui::Icon::Critical);
    return LoadOutcome::Loaded;
}

bool ConfirmRoomForEntry(const ResultsStore& store, ui::Dialogs& dialogs) {
    if (store.partial && !store.cutAtCapacity) {
        tell(dialogs, resultsmsg::NoAccess);
        return false;
    }
    if (store.cutAtCapacity || !store.hasRoom()) {
        tell(dialogs, resultsmsg::WriteOverCapacity, ui::Icon::Critical);
        return false;
    }
    return true;
}

bool WriteResultsFile(ResultsContext state, ui::Dialogs& dialogs) {
    if (!checkDataDirectory(state, dialogs)) return false;
    // Never over a file that changed (or went away) since the store was read.
    if (!SourceUnchanged(state.settings.dataFilePath, state.results)) {
        tell(dialogs, resultsmsg::ChangedSinceRead, ui::Icon::Warning);
        return false;
    }
    const ResultsError error = WriteResultsFile(state.settings.dataFilePath, state.results);
    if (error == ResultsError::StoreFull) {
        tell(dialogs, resultsmsg::WriteOverCapacity, ui::Icon::Critical);
        return false;
    }
    if (error != ResultsError::None) {
        tell(dialogs, resultsmsg::NoAccess);
        return false;
    }
    // A store read from the file now matches what the file holds.
    if (state.results.source) state.results.source = StampResultsFile(state.settings.dataFilePath);
    state.PendingChanges = PendingChanges::Nothing;
    return true;
}

bool RestoreBackup(ResultsContext state, ui::Dialogs& dialogs) {
    if (!checkDataDirectory(state, dialogs)) return false;
    if (dialogs.message(resultsmsg::ConfirmRestore, ui::applicationTitle(), ui::Buttons::YesNo,
                        ui::Icon::None, ui::Answer::No) != ui::Answer::Yes)
        return false;
    const ResultsError error = RestoreResultsBackup(state.settings.dataFilePath);
    if (error == ResultsError::NotFound) return false;
    if (error != ResultsError::None) {
        tell(dialogs, resultsmsg::NoAccess);
        return false;
    }
    return true;
}
