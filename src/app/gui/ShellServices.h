#pragma once

#include <QCoreApplication>
#include <QImage>

#include "base/ScreenKind.h"
#include "results/Registration.h"

class QWidget;

namespace app {

// What the main window asks of the application around it: the one seam
// between the shell and the rest. The application's wiring implements it
// (AppShell in ScreenWiring.h); a request the implementation leaves alone
// does nothing, but ending quits the event loop. Commands that act on the
// active screen go through its Screen interface instead.
class ShellServices {
  public:
    virtual ~ShellServices() = default;

    // Builds the content of a new screen of the kind (the sheet, the results
    // grid, the preview): a widget that implements Screen, without a parent;
    // null when the screen could not be opened.
    virtual QWidget* createScreen(base::ScreenKind kind) {
        (void)kind;
        return nullptr;
    }
    // The settings dialog, not modal: start-up opens it when settings are
    // missing (or brings it forward), and so does "環境設定(&E)".
    virtual void openSettingsDialog(bool fromMenu) { (void)fromMenu; }
    // Registers the sheet's games as one entry of the results file (`parent`
    // the window that asks), and writes the results grid's edits back: each
    // tells how it went; only Written wrote anything.
    virtual results::RegistrationOutcome registerSheet(QWidget* parent) {
        (void)parent;
        return results::RegistrationOutcome::Cancelled;
    }
    virtual results::RegistrationOutcome writeBackGrid() {
        return results::RegistrationOutcome::Cancelled;
    }
    // Closes the remaining-pins dialog, the data-file choice and the memo
    // editor.
    virtual void closeToolDialogs() {}
    // Ends the application.
    virtual void quitApplication() { QCoreApplication::quit(); }
    // The graph command (`Command2`, "成績/分析グラフ(&G)").
    virtual void graphCommand() {}
    // Shows the high/low game record, not modal.
    virtual void showHighLowRecord() {}
    // Restores the results file from its backup.
    virtual void restoreResultsFile() {}
    // Puts an earlier state of the results file back ("以前の状態に戻す…");
    // the open grid and graphs then show it.
    virtual void restoreHistory() {}
    // The import of sheet, results and CSV files into the results file
    // ("データ取り込み…"); the open grid and graphs then show the new entries.
    virtual void importResults() {}
    // The export of the results file to a CSV file or an Excel workbook
    // ("データ書き出し…").
    virtual void exportResults() {}
    // Reads the results file into the store again (the grid's unwritten
    // edits are dropped).
    virtual void reloadResults() {}
    // Saves a screen's picture as a bitmap file / copies it to the clipboard.
    virtual void saveBitmap(base::ScreenKind kind, const QImage& picture) {
        (void)kind;
        (void)picture;
    }
    virtual void copyToClipboard(base::ScreenKind kind, const QImage& picture) {
        (void)kind;
        (void)picture;
    }
};

}  // namespace app
