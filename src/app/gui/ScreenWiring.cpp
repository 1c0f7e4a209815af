#include "app/gui/ScreenWiring.h"

#include "app/AppState.h"
#include "app/gui/EnvDialog.h"
#include "app/gui/EnvEntry.h"
#include "app/gui/MainWindow.h"
#include "results/Registration.h"
#include "results/ResultsFileOps.h"
#include "results/gui/InsertDialog.h"
#include "sheet/gui/PinBoxes.h"

namespace {

void registerFrom(AppState& state, ui::Dialogs& dialogs, QWidget* parent, ScreenKind screen) {
    (void)Registration(state, dialogs, insertDialogChooser(dialogs, parent))
        .RegisterSheetGames(screen);
}

}  // namespace

SheetServices sheetServices(AppState& state, ui::Dialogs& dialogs) {
    SheetServices services;
    services.selectDataFile = [&state](QWidget* parent) { selectDataFile(state, parent); };
    services.registerSheetGames = [&state, &dialogs](QWidget* parent) {
        registerFrom(state, dialogs, parent, ScreenKind::Sheet);
    };
    return services;
}

SheetWindow* createSheetWindow(AppState& state, ui::Dialogs& dialogs) {
    return new SheetWindow(state, dialogs, sheetServices(state, dialogs));
}

void connectMainWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs) {
    window.createScreen = [&state, &dialogs](ScreenKind kind) -> QWidget* {
        switch (kind) {
            case ScreenKind::Sheet:
                return createSheetWindow(state, dialogs);
            default:
                return nullptr;
        }
    };
    window.openSettingsDialog = [&window, &state, &dialogs](bool fromMenu) {
        openEnvDialog(state, dialogs, &window, fromMenu);
    };
    window.registerSheetGames = [&window, &state, &dialogs] {
        registerFrom(state, dialogs, &window, window.registrationScreen());
    };
    window.restoreResultsFile = [&state, &dialogs] { RestoreBackup(state, dialogs); };
    window.closeToolDialogs = [&window] {
        if (auto* sheet = qobject_cast<SheetWindow*>(window.screenContent(ScreenKind::Sheet)))
            sheet->pinBoxes()->closeDialog();
        if (EnvDialog* env = currentEnvDialog()) env->close();
    };
}
