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
#include "exchange/gui/ExportCommand.h"
#include "exchange/gui/ImportWindow.h"
#include "graphs/gui/GraphCommand.h"
#include "graphs/gui/HighLowDialog.h"
#include "print/gui/MemoEditor.h"
#include "print/gui/PictureExport.h"
#include "print/gui/Preview.h"
#include "print/gui/SheetPrintJob.h"
#include "records/gui/RecordWindow.h"
#include "results/Registration.h"
#include "results/ResultsFileOps.h"
#include "results/gui/HistoryWindow.h"
#include "results/gui/InsertDialog.h"
#include "results/gui/LeavesWindow.h"
#include "ui/gui/PrintProgress.h"

namespace app {

// The memo's font and its one editor live as long as the main window.
class AppShell::MemoHolder : public QObject {
  public:
    using QObject::QObject;
    print::MemoStyle style = print::MemoStyle::initial();
    QPointer<print::MemoEditor> editor;
};

namespace {

// The work a registration writes.
enum class Work { SheetEntry, GridEdits };

// Registers the sheet or writes the grid's edits back; without a data
// directory the settings open so that the user can set one.
results::RegistrationOutcome registerFrom(AppState& state, ui::Dialogs& dialogs, QWidget* parent,
                                          Work work) {
    results::Registration registration(state.resultsContext(), dialogs,
                                       results::insertDialogChooser(dialogs, parent));
    const results::RegistrationOutcome outcome = work == Work::SheetEntry
                                                     ? registration.registerSheetEntry()
                                                     : registration.writeBackEdits();
    if (outcome == results::RegistrationOutcome::NoDataDirectory)
        openEnvDialog(state, dialogs, parent ? parent->window() : nullptr, true);
    return outcome;
}

// The data-file choice, when several data files are in use; the command goes
// on whatever was chosen.
bool chooseDataFile(AppState& state, QWidget* parent) {
    if (state.settings.multipleDataFiles) selectDataFile(state, parent);
    return true;
}

}  // namespace

AppShell::AppShell(MainWindow& window, AppState& state, ui::Dialogs& dialogs)
    : window_(window),
      state_(state),
      dialogs_(dialogs),
      memo_(new MemoHolder(&window)),
      graphCommand_(makeGraphCommand()) {}

AppShell::~AppShell() = default;

QWidget* AppShell::createScreen(base::ScreenKind kind) {
    switch (kind) {
        case base::ScreenKind::Sheet:
            return createSheet();
        case base::ScreenKind::Records:
            return createRecords();
        case base::ScreenKind::Preview:
            return createPreview();
        case base::ScreenKind::Leaves:
            return createLeaves();
        default:
            return nullptr;
    }
}

// The sheet with its print job and its memo editor ("メモ作成"). The screens
// may outlive the shell that built them (a test gives the window other
// services): what they keep refers to the window, the state and the memo.
QWidget* AppShell::createSheet() {
    MainWindow& window = window_;
    AppState& state = state_;
    ui::Dialogs& dialogs = dialogs_;
    MemoHolder* memo = memo_;
    sheet::SheetServices services = sheetServices(state, dialogs);
    services.printSheet = [&window, &state, &dialogs, memo](QPrinter& printer) {
        print::SheetPrintJob(state.sheet, memo->style, dialogs, &window)
            .printCommand(printer, true);
    };
    // Registering reads the results file: unwritten grid edits are settled
    // first.
    services.registerSheetGames =
        [&window, plain = std::move(services.registerSheetGames)](QWidget* parent) {
            if (!window.confirmLeavingGrid()) return sheet::SheetRegistration::Stopped;
            return plain(parent);
        };
    auto* sheet = new sheet::SheetWindow(state.sheetContext(), dialogs, std::move(services));
    QObject::connect(
        sheet, &sheet::SheetWindow::memoRequested, memo, [&window, &state, &dialogs, memo] {
            if (!memo->editor) {
                memo->editor = new print::MemoEditor(state.sheet, memo->style, dialogs,
                                                     state.settings.startupDataDirectory, &window);
            }
            memo->editor->showEditor();
        });
    return sheet;
}

// The results grid over the store, read afresh from the results file.
QWidget* AppShell::createRecords() {
    MainWindow& window = window_;
    AppState& state = state_;
    ui::Dialogs& dialogs = dialogs_;
    records::RecordWindow::Collaborators c;
    c.store = &state.results;
    c.pendingChanges = &state.PendingChanges;
    c.dialogs = &dialogs;
    c.today = state.today;
    c.load = [&state, &dialogs] {
        return ReadResultsFile(state.resultsContext(), dialogs, base::ScreenKind::Records);
    };
    c.chooseDataFile = [&window, &state] { return chooseDataFile(state, &window); };
    c.writeBack = [&window] {
        return window.services().writeBackGrid() == results::RegistrationOutcome::Written;
    };
    const QSize client = window.mdiArea()->size();
    c.clientWidth = base::pixelsToTwips(client.width(), window.logicalDpiX());
    c.clientHeight = base::pixelsToTwips(client.height(), window.logicalDpiY());
    c.initialClientWidth = state.settings.initialClientWidth;
    c.initialClientHeight = state.settings.initialClientHeight;
    if (QMdiSubWindow* splash = window.screenWindow(base::ScreenKind::Splash)) splash->hide();
    auto* grid = new records::RecordWindow(std::move(c));
    grid->load();
    return grid;
}

QWidget* AppShell::createPreview() {
    AppState& state = state_;
    return new print::Preview({state.sheet, memo_->style, dialogs_,
                               state.settings.initialClientWidth,
                               [&state] { return state.settings.dataDirectory; }});
}

// The leave analysis over the current sheet; it reads sheet files only.
QWidget* AppShell::createLeaves() {
    if (QMdiSubWindow* splash = window_.screenWindow(base::ScreenKind::Splash)) splash->hide();
    auto* leaves = new results::LeavesWindow({&dialogs_, &state_.sheet, &state_.settings});
    leaves->analyseCurrentSheet();
    return leaves;
}

// The graph command lives for the run, so that its dialog keeps the choices
// last confirmed.
std::unique_ptr<graphs::GraphCommand> AppShell::makeGraphCommand() {
    graphs::GraphCommand::Collaborators with;
    with.closePreview = [this] {
        if (window_.activeScreenKind() != base::ScreenKind::Preview) return;
        window_.applyLeavingPreview();
        window_.closeScreen(base::ScreenKind::Preview);
    };
    with.chooseDataFile = [this] { return chooseDataFile(state_, &window_); };
    with.loadResults = [this] {
        return ReadResultsFile(state_.resultsContext(), dialogs_, window_.activeScreenKind());
    };
    with.openScreen = [this](base::ScreenKind kind, QWidget* graph) {
        if (QMdiSubWindow* splash = window_.screenWindow(base::ScreenKind::Splash)) splash->hide();
        window_.closeScreen(kind);
        window_.openScreen(graph);
    };
    with.window.dialogs = &dialogs_;
    // Graph printing shows the progress window "PrintMes" and stops at its
    // cancel button, as the sheet's print job does.
    auto progress = std::make_shared<QPointer<ui::PrintProgress>>();
    with.window.printMonitor.start = [this, progress] {
        if (!*progress) *progress = new ui::PrintProgress(&window_);
        (*progress)->start();
    };
    with.window.printMonitor.cancelled = [progress] { return *progress && !(*progress)->step(); };
    with.window.printMonitor.finish = [progress] {
        if (*progress) (*progress)->finish();
    };
    with.window.initialClientSize = [this] {
        return QSize(state_.settings.initialClientWidth, state_.settings.initialClientHeight);
    };
    return std::make_unique<graphs::GraphCommand>(state_.graph, state_.results, dialogs_,
                                                  std::move(with));
}

void AppShell::graphCommand() {
    graphCommand_->run();
}

void AppShell::showHighLowRecord() {
    if (!highLow_) {
        highLow_ = new graphs::HighLowDialog(state_.graph, &window_);
        highLow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    highLow_->show();
    highLow_->raise();
    highLow_->activateWindow();
}

void AppShell::openSettingsDialog(bool fromMenu) {
    openEnvDialog(state_, dialogs_, &window_, fromMenu);
}

results::RegistrationOutcome AppShell::registerSheet(QWidget* parent) {
    return registerFrom(state_, dialogs_, parent, Work::SheetEntry);
}

results::RegistrationOutcome AppShell::writeBackGrid() {
    return registerFrom(state_, dialogs_, &window_, Work::GridEdits);
}

void AppShell::reloadResults() {
    (void)ReadResultsFile(state_.resultsContext(), dialogs_, base::ScreenKind::Records);
}

// After the import wrote the file, the store holds it: the open grid and
// graphs show it again.
void AppShell::importResults() {
    if (!exchange::runImportCommand(state_.resultsContext(), dialogs_, &window_)) {
        if (!hasDataDirectory(state_.resultsContext()))
            openEnvDialog(state_, dialogs_, &window_, true);
        return;
    }
    showResultsAgain();
}

void AppShell::restoreHistory() {
    if (!runRestoreHistoryCommand(state_.resultsContext(), dialogs_, &window_)) {
        if (!hasDataDirectory(state_.resultsContext()))
            openEnvDialog(state_, dialogs_, &window_, true);
        return;
    }
    showResultsAgain();
}

// The store holds the file as it now is: the open grid and graphs show it (a
// graph with its own choice).
void AppShell::showResultsAgain() {
    window_.tellResultsChanged();
}

void AppShell::exportResults() {
    if (!exchange::runExportCommand(state_.resultsContext(), dialogs_) &&
        !hasDataDirectory(state_.resultsContext()))
        openEnvDialog(state_, dialogs_, &window_, true);
}

void AppShell::restoreResultsFile() {
    if (!RestoreBackup(state_.resultsContext(), dialogs_) &&
        !hasDataDirectory(state_.resultsContext()))
        openEnvDialog(state_, dialogs_, &window_, true);
}

void AppShell::saveBitmap(base::ScreenKind, const QImage& picture) {
    print::savePictureAsBitmap(picture, dialogs_, state_.settings.dataDirectory);
}

void AppShell::copyToClipboard(base::ScreenKind kind, const QImage& picture) {
    print::copyPictureToClipboard(picture, kind, &window_);
}

void AppShell::closeToolDialogs() {
    if (memo_->editor) memo_->editor->close();
    window_.closeScreensToolDialogs();
    if (EnvDialog* env = currentEnvDialog()) env->close();
}

void connectMainWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs) {
    window.setServices(std::make_unique<AppShell>(window, state, dialogs));
}

sheet::SheetServices sheetServices(AppState& state, ui::Dialogs& dialogs) {
    sheet::SheetServices services;
    services.selectDataFile = [&state](QWidget* parent) { selectDataFile(state, parent); };
    services.registerSheetGames = [&state, &dialogs](QWidget* parent) {
        // A refused sheet, or no data directory, ends the file command there.
        switch (registerFrom(state, dialogs, parent, Work::SheetEntry)) {
            case results::RegistrationOutcome::Written:
                return sheet::SheetRegistration::Written;
            case results::RegistrationOutcome::Refused:
            case results::RegistrationOutcome::NoDataDirectory:
                return sheet::SheetRegistration::Stopped;
            case results::RegistrationOutcome::Cancelled:
            case results::RegistrationOutcome::NoGames:
            case results::RegistrationOutcome::Failed:
                break;
        }
        return sheet::SheetRegistration::NotWritten;
    };
    return services;
}

sheet::SheetWindow* createSheetWindow(AppState& state, ui::Dialogs& dialogs) {
    return new sheet::SheetWindow(state.sheetContext(), dialogs, sheetServices(state, dialogs));
}

}  // namespace app
