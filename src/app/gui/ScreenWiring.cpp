#include "app/gui/ScreenWiring.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/AppState.h"
#include "app/gui/EnvDialog.h"
#include "app/gui/EnvEntry.h"
#include "app/gui/MainWindow.h"
#include "print/gui/MemoEditor.h"
#include "print/gui/PictureExport.h"
#include "print/gui/Preview.h"
#include "print/gui/SheetPrintJob.h"
#include "results/Registration.h"
#include "results/ResultsFileOps.h"
#include "results/gui/InsertDialog.h"
#include "sheet/gui/PinBoxes.h"
#include "sheet/gui/SheetWindow.h"
#include "ui/gui/Screen.h"

namespace {

// The memo's font and its editor live as long as the main window.
class MemoHolder : public QObject {
  public:
    using QObject::QObject;
    MemoStyle style = MemoStyle::initial();
    QPointer<MemoEditor> editor;
};

Screen* screenOf(QWidget* widget) {
    return dynamic_cast<Screen*>(widget);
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
    auto* memo = new MemoHolder(&window);
    window.closeToolDialogs = [&window, memo] {
        if (SheetWindow* sheet = window.sheetWindow()) sheet->pinBoxes()->closeDialog();
        if (EnvDialog* env = currentEnvDialog()) env->close();
        if (memo->editor) memo->editor->close();
    };
    // "メモ作成" of every sheet window opens the one memo editor.
    QObject::connect(window.mdiArea(), &QMdiArea::subWindowActivated, memo,
                     [&window, &state, &dialogs, memo](QMdiSubWindow* sub) {
                         auto* sheet = sub ? qobject_cast<SheetWindow*>(sub->widget()) : nullptr;
                         if (!sheet || sheet->property("memoWired").toBool()) return;
                         sheet->setProperty("memoWired", true);
                         QObject::connect(sheet, &SheetWindow::memoRequested, memo,
                                          [&window, &state, &dialogs, memo] {
                                              if (!memo->editor) {
                                                  memo->editor = new MemoEditor(
                                                      state.sheet, memo->style, dialogs,
                                                      state.settings.startupDataDirectory, &window);
                                              }
                                              memo->editor->showEditor();
                                          });
                     });
    window.createPreviewWindow = [&state, &dialogs, memo]() -> QWidget* {
        return new Preview({state.sheet, memo->style, dialogs, state.settings.initialClientWidth,
                            [&state] { return state.settings.dataDirectory; }});
    };
    window.previewNextPage = [](QWidget* preview) {
        if (Screen* s = screenOf(preview)) s->nextCommand();
    };
    window.previewPreviousPage = [](QWidget* preview) {
        if (Screen* s = screenOf(preview)) s->previousCommand();
    };
    window.printScreen = [&window, &state, &dialogs, memo](ScreenKind kind, QWidget* screen) {
        if (kind == ScreenKind::Sheet) {
            SheetPrintJob(state.sheet, memo->style, dialogs, &window)
                .printCommand(window.printer(), true);
        } else if (Screen* s = screenOf(screen); s && s->canPrint()) {
            s->print(window.printer());
        }
    };
    window.copyScreenToClipboard = [&window](ScreenKind kind, QWidget* screen) {
        Screen* s = screenOf(screen);
        if (s && !s->picture().isNull()) copyPictureToClipboard(s->picture(), kind, &window);
    };
    window.saveScreenBitmap = [&state, &dialogs](ScreenKind, QWidget* screen) {
        Screen* s = screenOf(screen);
        if (s && !s->picture().isNull())
            savePictureAsBitmap(s->picture(), dialogs, state.settings.dataDirectory);
    };
}
