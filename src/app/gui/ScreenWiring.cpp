#include "app/gui/ScreenWiring.h"

#include <QMdiArea>

#include "app/AppState.h"
#include "app/gui/EnvDialog.h"
#include "app/gui/EnvEntry.h"
#include "app/gui/MainWindow.h"
#include "base/Twips.h"
#include "records/gui/RecordWindow.h"
#include "results/Registration.h"
#include "results/ResultsFileOps.h"
#include "results/gui/InsertDialog.h"
#include "sheet/gui/PinBoxes.h"
#include "sheet/gui/SheetWindow.h"

void connectMainWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs) {
    window.openSettingsDialog = [&window, &state, &dialogs](bool fromMenu) {
        openEnvDialog(state, dialogs, &window, fromMenu);
    };
    window.registerSheetGames = [&window, &state, &dialogs] {
        Registration(state, dialogs, insertDialogChooser(dialogs, &window))
            .RegisterSheetGames(window.registrationScreen());
    };
    window.createRecordsWindow = [&window, &state, &dialogs]() -> QWidget* {
        records::RecordWindow::Collaborators c;
        c.store = &state.results;
        c.pendingChanges = &state.PendingChanges;
        c.proceedFlag = &state.ProceedFlag;
        c.dialogs = &dialogs;
        c.today = state.today;
        c.load = [&state, &dialogs] {
            return ReadResultsFile(state, dialogs, ScreenKind::Records);
        };
        c.chooseDataFile = [&window, &state] {
            if (state.settings.multipleDataFiles) selectDataFile(state, &window);
            return true;
        };
        c.writeBack = [&window, &state] {
            if (window.registerSheetGames) window.registerSheetGames();
            return state.PendingChanges == NothingPending;
        };
        const QSize client = window.mdiArea()->size();
        c.clientWidth = pixelsToTwips(client.width(), window.logicalDpiX());
        c.clientHeight = pixelsToTwips(client.height(), window.logicalDpiY());
        c.initialClientWidth = state.settings.initialClientWidth;
        c.initialClientHeight = state.settings.initialClientHeight;
        auto* grid = new records::RecordWindow(std::move(c));
        grid->load();
        return grid;
    };
    window.switchGridEditOff = [](QWidget* grid) {
        if (auto* screen = dynamic_cast<Screen*>(grid)) screen->switchEditOff();
    };
    window.restoreResultsFile = [&state, &dialogs] { RestoreBackup(state, dialogs); };
    window.closeToolDialogs = [&window] {
        if (SheetWindow* sheet = window.sheetWindow()) sheet->pinBoxes()->closeDialog();
        if (EnvDialog* env = currentEnvDialog()) env->close();
    };
}
