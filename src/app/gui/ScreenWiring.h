#pragma once

#include <QPointer>
#include <memory>

#include "app/gui/ShellServices.h"
#include "sheet/gui/SheetWindow.h"
#include "ui/Dialogs.h"

class QObject;

namespace graphs {
class GraphCommand;
class HighLowDialog;
}  // namespace graphs

namespace app {

struct AppState;
class MainWindow;

// The one place that builds the screens and hands them their collaborators:
// the main window's services over the application state. It lives as long as
// the main window, which holds it.
class AppShell : public ShellServices {
  public:
    AppShell(MainWindow& window, AppState& state, ui::Dialogs& dialogs);
    ~AppShell() override;

    // The sheet, the results grid, the preview and the leave analysis.
    QWidget* createScreen(base::ScreenKind kind) override;
    void openSettingsDialog(bool fromMenu) override;
    results::RegistrationOutcome registerSheet(QWidget* parent) override;
    results::RegistrationOutcome writeBackGrid() override;
    void closeToolDialogs() override;
    void graphCommand() override;
    // One record dialog at a time; while it is open it keeps the values it
    // was filled with and is only brought forward.
    void showHighLowRecord() override;
    void restoreResultsFile() override;
    void reloadResults() override;
    void importResults() override;
    void exportResults() override;
    void restoreHistory() override;
    void saveBitmap(base::ScreenKind kind, const QImage& picture) override;
    void copyToClipboard(base::ScreenKind kind, const QImage& picture) override;

  private:
    // The open grid and graphs show the store again, after it was replaced
    // by a write of the results file.
    void showResultsAgain();
    QWidget* createSheet();
    QWidget* createRecords();
    QWidget* createPreview();
    QWidget* createLeaves();
    std::unique_ptr<graphs::GraphCommand> makeGraphCommand();

    MainWindow& window_;
    AppState& state_;
    ui::Dialogs& dialogs_;
    // The memo's font and its one editor, as long as the main window lives.
    class MemoHolder;
    MemoHolder* memo_;
    std::unique_ptr<graphs::GraphCommand> graphCommand_;
    QPointer<graphs::HighLowDialog> highLow_;
};

// Gives the main window the application's services (an AppShell).
void connectMainWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs);

// What the sheet window reaches beyond the sheet: the data-file choice,
// registration from the sheet and the print job.
sheet::SheetServices sheetServices(AppState& state, ui::Dialogs& dialogs);

// A sheet window over the application state with its collaborators.
sheet::SheetWindow* createSheetWindow(AppState& state, ui::Dialogs& dialogs);

}  // namespace app
