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
#include "print/gui/MemoEditor.h"
#include "print/gui/PictureExport.h"
#include "print/gui/Preview.h"
#include "print/gui/SheetPrintJob.h"
#include "records/gui/RecordWindow.h"
#include "results/Registration.h"
#include "results/ResultsFileOps.h"
#include "results/gui/InsertDialog.h"
#include "sheet/gui/PinBoxes.h"
#include "ui/gui/PrintProgress.h"

namespace {

// The memo's font and its one editor live as long as the main window.
class MemoHolder : public QObject {
  public:
    using QObject::QObject;
    MemoStyle style = MemoStyle::initial();
    QPointer<MemoEditor> editor;
};

// Registers or writes back; without a data directory the settings open so
// that the user can set one.
RegistrationOutcome registerFrom(AppState& state, ui::Dialogs& dialogs, QWidget* parent,
                                 ScreenKind screen) {
    const RegistrationOutcome outcome =
        Registration(state, dialogs, insertDialogChooser(dialogs, parent))
            .RegisterSheetGames(screen);
    if (outcome == RegistrationOutcome::NoDataDirectory)
        openEnvDialog(state, dialogs, parent ? parent->window() : nullptr, true);
    return outcome;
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
        return !hasGridEdits(state.PendingChanges);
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
    // Graph printing shows the progress window "PrintMes" and stops at its
    // cancel button, as the sheet's print job does.
    auto progress = std::make_shared<QPointer<PrintProgress>>();
    with.window.printMonitor.start = [&window, progress] {
        if (!*progress) *progress = new PrintProgress(&window);
        (*progress)->start();
    };
    with.window.printMonitor.cancelled = [progress] { return *progress && !(*progress)->step(); };
    with.window.printMonitor.finish = [progress] {
        if (*progress) (*progress)->finish();
    };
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
        // A refused sheet, or no data directory, ends the file command there.
        const RegistrationOutcome outcome = registerFrom(state, dialogs, parent, ScreenKind::Sheet);
        return outcome != RegistrationOutcome::Refused &&
               outcome != RegistrationOutcome::NoDataDirectory;
    };
    return services;
}

SheetWindow* createSheetWindow(AppState& state, ui::Dialogs& dialogs) {
    return new SheetWindow(state, dialogs, sheetServices(state, dialogs));
}

void connectMainWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs) {
    auto* memo = new MemoHolder(&window);
    // The sheet with its print job and its memo editor ("メモ作成").
    const auto createSheet = [&window, &state, &dialogs, memo]() -> QWidget* {
        SheetServices services = sheetServices(state, dialogs);
        services.printSheet = [&window, &state, &dialogs, memo](QPrinter& printer) {
            SheetPrintJob(state.sheet, memo->style, dialogs, &window).printCommand(printer, true);
        };
        // Registering reads the results file: unwritten grid edits are
        // settled first.
        services.registerSheetGames =
            [&window, plain = std::move(services.registerSheetGames)](QWidget* parent) {
                return window.confirmLeavingGrid() && plain(parent);
            };
        auto* sheet = new SheetWindow(state, dialogs, std::move(services));
        QObject::connect(
            sheet, &SheetWindow::memoRequested, memo, [&window, &state, &dialogs, memo] {
                if (!memo->editor) {
                    memo->editor = new MemoEditor(state.sheet, memo->style, dialogs,
                                                  state.settings.startupDataDirectory, &window);
                }
                memo->editor->showEditor();
            });
        return sheet;
    };
    window.createScreen = [&window, &state, &dialogs, memo,
                           createSheet](ScreenKind kind) -> QWidget* {
        switch (kind) {
            case ScreenKind::Sheet:
                return createSheet();
            case ScreenKind::Records:
                return createRecordWindow(window, state, dialogs);
            case ScreenKind::Preview:
                return new Preview({state.sheet, memo->style, dialogs,
                                    state.settings.initialClientWidth,
                                    [&state] { return state.settings.dataDirectory; }});
            default:
                return nullptr;
        }
    };
    window.copyToClipboard = [&window](ScreenKind kind, const QImage& picture) {
        copyPictureToClipboard(picture, kind, &window);
    };
    window.saveBitmap = [&state, &dialogs](ScreenKind, const QImage& picture) {
        savePictureAsBitmap(picture, dialogs, state.settings.dataDirectory);
    };
    window.openSettingsDialog = [&window, &state, &dialogs](bool fromMenu) {
        openEnvDialog(state, dialogs, &window, fromMenu);
    };
    window.registerSheetGames = [&window, &state, &dialogs] {
        registerFrom(state, dialogs, &window, window.registrationScreen());
    };
    window.reloadResults = [&state, &dialogs] {
        state.ProceedFlag = 1;
        (void)ReadResultsFile(state, dialogs, ScreenKind::Records);
    };
    window.restoreResultsFile = [&window, &state, &dialogs] {
        if (!RestoreBackup(state, dialogs) && !HasDataDirectory(state))
            openEnvDialog(state, dialogs, &window, true);
    };
    connectGraphs(window, state, dialogs);
    window.closeToolDialogs = [&window, memo] {
        if (memo->editor) memo->editor->close();
        if (auto* sheet = qobject_cast<SheetWindow*>(window.screenContent(ScreenKind::Sheet)))
            sheet->pinBoxes()->closeDialog();
        if (EnvDialog* env = currentEnvDialog()) env->close();
    };
}
