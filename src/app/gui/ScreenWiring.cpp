#include "app/gui/ScreenWiring.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

#include "app/AppState.h"
#include "app/gui/EnvDialog.h"
#include "app/gui/EnvEntry.h"
#include "app/gui/MainWindow.h"
#include "graphs/gui/GraphCommand.h"
#include "graphs/gui/HighLowDialog.h"
#include "results/Registration.h"
#include "results/ResultsFileOps.h"
#include "results/gui/InsertDialog.h"
#include "sheet/gui/PinBoxes.h"
#include "sheet/gui/SheetWindow.h"
#include "ui/gui/Screen.h"

namespace {

// The graph command, the graph screens' printing and the high/low record.
void connectGraphs(MainWindow& window, AppState& state, ui::Dialogs& dialogs) {
    graphs::GraphCommand::Collaborators with;
    with.closePreview = [&window] {
        if (window.activeScreenKind() != ScreenKind::Preview) return;
        window.applyLeavingPreview();
        window.closeScreen(ScreenKind::Preview);
    };
    with.chooseDataFile = [&window, &state] {
        if (state.settings.multipleDataFiles) selectDataFile(state, &window);
        return true;
    };
    with.loadResults = [&window, &state, &dialogs] {
        return ReadResultsFile(state, dialogs, window.activeScreenKind());
    };
    with.openScreen = [&window](ScreenKind kind, QWidget* graph) {
        if (QMdiSubWindow* splash = window.screenWindow(ScreenKind::Splash)) splash->hide();
        window.closeScreen(kind);
        window.openScreen(kind, graph);
    };
    with.window.dialogs = &dialogs;
    with.window.initialClientSize = [&state] {
        return QSize(state.settings.initialClientWidth, state.settings.initialClientHeight);
    };
    auto command = std::make_shared<graphs::GraphCommand>(state.graph, state.results, dialogs,
                                                          state.ProceedFlag, std::move(with));
    window.graphCommand = [command] { command->run(); };
    // One record dialog at a time; while it is open it keeps the values it
    // was filled with and is only brought forward.
    auto record = std::make_shared<QPointer<graphs::HighLowDialog>>();
    window.showHighLowRecord = [&window, &state, record] {
        if (!*record) {
            *record = new graphs::HighLowDialog(state.graph, &window);
            (*record)->setAttribute(Qt::WA_DeleteOnClose);
        }
        (*record)->show();
        (*record)->raise();
        (*record)->activateWindow();
    };
    if (!window.printScreen) {
        window.printScreen = [&window](ScreenKind, QWidget* screen) {
            if (auto* printable = dynamic_cast<Screen*>(screen); printable && printable->canPrint())
                printable->print(window.printer());
        };
    }
}

}  // namespace

void connectMainWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs) {
    window.openSettingsDialog = [&window, &state, &dialogs](bool fromMenu) {
        openEnvDialog(state, dialogs, &window, fromMenu);
    };
    window.registerSheetGames = [&window, &state, &dialogs] {
        Registration(state, dialogs, insertDialogChooser(dialogs, &window))
            .RegisterSheetGames(window.registrationScreen());
    };
    window.restoreResultsFile = [&state, &dialogs] { RestoreBackup(state, dialogs); };
    connectGraphs(window, state, dialogs);
    window.closeToolDialogs = [&window] {
        if (SheetWindow* sheet = window.sheetWindow()) sheet->pinBoxes()->closeDialog();
        if (EnvDialog* env = currentEnvDialog()) env->close();
    };
}
