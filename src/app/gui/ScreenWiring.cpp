#include "app/gui/ScreenWiring.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

#include "app/AppState.h"
#include "app/gui/EnvDialog.h"
#include "app/gui/EnvEntry.h"
#include "app/gui/MainWindow.h"
#include "base/Twips.h"
#include "graphs/gui/GraphCommand.h"
#include "graphs/gui/HighLowDialog.h"
#include "records/gui/RecordWindow.h"
#include "results/Registration.h"
#include "results/ResultsFileOps.h"
#include "results/gui/InsertDialog.h"
#include "sheet/gui/PinBoxes.h"

namespace {

void registerFrom(AppState& state, ui::Dialogs& dialogs, QWidget* parent, ScreenKind screen) {
    (void)Registration(state, dialogs, insertDialogChooser(dialogs, parent))
        .RegisterSheetGames(screen);
}

// The results grid over the store, read afresh from the results file.
QWidget* createRecordWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs) {
    records::RecordWindow::Collaborators c;
    c.store = &state.results;
    c.pendingChanges = &state.PendingChanges;
    c.proceedFlag = &state.ProceedFlag;
    c.dialogs = &dialogs;
    c.today = state.today;
    c.load = [&state, &dialogs] { return ReadResultsFile(state, dialogs, ScreenKind::Records); };
    c.chooseDataFile = [&window, &state] {
        if (state.settings.multipleDataFiles) selectDataFile(state, &window);
        return true;
    };
    c.writeBack = [&window, &state] {
        if (window.registerSheetGames) window.registerSheetGames();
        return state.PendingChanges == PendingChanges::Nothing;
    };
    const QSize client = window.mdiArea()->size();
    c.clientWidth = pixelsToTwips(client.width(), window.logicalDpiX());
    c.clientHeight = pixelsToTwips(client.height(), window.logicalDpiY());
    c.initialClientWidth = state.settings.initialClientWidth;
    c.initialClientHeight = state.settings.initialClientHeight;
    if (QMdiSubWindow* splash = window.screenWindow(ScreenKind::Splash)) splash->hide();
    auto* grid = new records::RecordWindow(std::move(c));
    grid->load();
    return grid;
}

// The graph command and the high/low record.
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
    window.createScreen = [&window, &state, &dialogs](ScreenKind kind) -> QWidget* {
        switch (kind) {
            case ScreenKind::Sheet:
                return createSheetWindow(state, dialogs);
            case ScreenKind::Records:
                return createRecordWindow(window, state, dialogs);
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
    connectGraphs(window, state, dialogs);
    window.closeToolDialogs = [&window] {
        if (auto* sheet = qobject_cast<SheetWindow*>(window.screenContent(ScreenKind::Sheet)))
            sheet->pinBoxes()->closeDialog();
        if (EnvDialog* env = currentEnvDialog()) env->close();
    };
}
