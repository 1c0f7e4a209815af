#include "app/gui/ScreenWiring.h"

#include "app/AppState.h"
#include "app/gui/EnvDialog.h"
#include "app/gui/EnvEntry.h"
#include "app/gui/MainWindow.h"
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
    window.restoreResultsFile = [&state, &dialogs] { RestoreBackup(state, dialogs); };
    window.closeToolDialogs = [&window] {
        if (SheetWindow* sheet = window.sheetWindow()) sheet->pinBoxes()->closeDialog();
        if (EnvDialog* env = currentEnvDialog()) env->close();
    };
}
