// The commands of the main window's toolbar and menus, each dispatched on the
// kind of the active screen.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <exception>

#include "app/AppState.h"
#include "app/MainWindowRules.h"
#include "app/gui/MainMenus.h"
#include "app/gui/MainWindow.h"
#include "app/gui/PictureButton.h"
#include "app/gui/ToolStrip.h"
#include "ui/gui/Screen.h"

namespace app {

void MainWindow::connectCommands() {
    const auto onAction = [this](const char* name, void (MainWindow::*command)()) {
        QAction* a = menuAction(menuBar(), QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, command);
    };
    const auto onButton = [this](int number, auto command) {
        connect(strip_->command(number), &QPushButton::clicked, this, command);
    };
    const auto onPicture = [this](const char* name, void (MainWindow::*command)()) {
        connect(strip_->picture(QString::fromLatin1(name)), &PictureButton::clicked, this, command);
    };

    onButton(1, &MainWindow::showSheet);
    onButton(2, [this] {
        if (confirmLeavingGrid()) services_->graphCommand();
    });
    onButton(3, &MainWindow::showRecords);
    onButton(4, [this] { previewCommand(true); });
    onPicture("File", &MainWindow::fileCommand);
    onPicture("PrintOut", &MainWindow::printCommand);
    onPicture("PicClip", &MainWindow::clipboardCommand);
    onPicture("Before", &MainWindow::previousCommand);
    onPicture("NextC", &MainWindow::nextCommand);
    onPicture("EndView", &MainWindow::endPreviewCommand);
    onPicture("Image1", &MainWindow::highLowCommand);
    onPicture("Image2", &MainWindow::sheetClearCommand);
    onPicture("Picture5", &MainWindow::quitCommand);

    for (StateItem item : {StateItem::Before, StateItem::NextC, StateItem::File}) {
        connect(static_cast<PictureButton*>(strip_->control(item)), &PictureButton::entered, this,
                [this, item] { updateFollowingTooltip(item); });
    }

    onAction("Menu_Screen_Score", &MainWindow::showSheet);
    connect(menuAction(menuBar(), QStringLiteral("Menu_Graph")), &QAction::triggered, this, [this] {
        if (confirmLeavingGrid()) services_->graphCommand();
    });
    onAction("Menu_Screen_Data", &MainWindow::showRecords);
    // The leave analysis reads the sheet and sheet files, never the results
    // file: the grid's edits stay as they are.
    connect(menuAction(menuBar(), QStringLiteral("Menu_Leaves")), &QAction::triggered, this,
            [this] { showScreen(base::ScreenKind::Leaves); });
    onAction("NextGame", &MainWindow::nextCommand);
    onAction("BeforeGame", &MainWindow::previousCommand);
    connect(menuAction(menuBar(), QStringLiteral("Preview_Change")), &QAction::triggered, this,
            [this] { previewCommand(false); });
    onAction("Next_Page", &MainWindow::nextCommand);
    onAction("Before_Page", &MainWindow::previousCommand);
    onAction("End_Preview", &MainWindow::endPreviewCommand);
    onAction("File_Mnu", &MainWindow::fileCommand);
    onAction("Print_Mnu", &MainWindow::printCommand);
    onAction("Clip_Cpy", &MainWindow::clipboardCommand);
    onAction("SheetClear", &MainWindow::sheetClearCommand);
    onAction("HL_Game_Dsp", &MainWindow::highLowCommand);
    connect(menuAction(menuBar(), QStringLiteral("BackupFile")), &QAction::triggered, this, [this] {
        if (confirmLeavingGrid()) services_->restoreResultsFile();
    });
    connect(menuAction(menuBar(), QStringLiteral("History_Mnu")), &QAction::triggered, this,
            [this] {
                if (confirmLeavingGrid()) services_->restoreHistory();
            });
    // The import writes the results file: unwritten grid edits are settled
    // first, as before registering.
    connect(menuAction(menuBar(), QStringLiteral("Import_Mnu")), &QAction::triggered, this, [this] {
        if (confirmLeavingGrid()) services_->importResults();
    });
    // The export writes what the results file holds: unwritten grid edits
    // are settled first, so that the file holds what the grid shows.
    connect(menuAction(menuBar(), QStringLiteral("Export_Mnu")), &QAction::triggered, this, [this] {
        if (confirmLeavingGrid()) services_->exportResults();
    });
    onAction("Set_Print", &MainWindow::printerSetupCommand);
    onAction("Env_Frm", &MainWindow::settingsCommand);
    onAction("Menu_Ver", &MainWindow::versionCommand);
    onAction("Menu_End", &MainWindow::quitCommand);
}

// The commands that put another screen or the file in place of the results
// grid first settle its unwritten edits (confirmLeavingGrid).
void MainWindow::showSheet() {
    if (!confirmLeavingGrid()) return;
    if (splash_) splash_->hide();
    showScreen(base::ScreenKind::Sheet);
}

void MainWindow::showRecords() {
    showScreen(base::ScreenKind::Records);
}

void MainWindow::previewCommand(bool askLastGame) {
    const sheet::SheetModel& sheet = state_.sheet;
    if (askLastGame && sheet.highestGame > sheet.currentGame) {
        const auto q = mainrules::previewLastGameQuestion(sheet.currentGame);
        if (ask(q.text, q.buttons, q.icon, q.defaultButton) != ui::Answer::Ok) return;
    }
    if (!confirmLeavingGrid()) return;
    // The preview shows the sheet as it is now: one built afresh replaces an
    // open one.
    showScreen(base::ScreenKind::Preview);
}

// Next and previous act on the sheet's games and the preview's pages.
void MainWindow::nextCommand() {
    if (ui::Screen* screen = activeScreenCommands()) screen->nextCommand();
}

void MainWindow::previousCommand() {
    if (ui::Screen* screen = activeScreenCommands()) screen->previousCommand();
}

void MainWindow::endPreviewCommand() {
    if (activeScreenKind() != base::ScreenKind::Preview) return;
    applyLeavingPreview();
    closeScreen(base::ScreenKind::Preview);
    if (QMdiSubWindow* sheet = screenWindow(base::ScreenKind::Sheet))
        mdi_->setActiveSubWindow(sheet);
}

// The sheet's file dialog, the grid's write-back, or a picture's bitmap file.
void MainWindow::fileCommand() {
    const base::ScreenKind kind = activeScreenKind();
    ui::Screen* screen = activeScreenCommands();
    if (!screen) return;
    try {
        if (kind == base::ScreenKind::Preview || isGraphScreen(kind)) {
            const QImage picture = screen->picture();
            if (!picture.isNull()) services_->saveBitmap(kind, picture);
        } else {
            screen->fileCommand();
        }
    } catch (const std::exception& e) {
        // The file command ends on any failure; the work in memory stays.
        qWarning("File command: %s", e.what());
    }
}

// The menu items stay as the last loaded screen set them, so these commands
// can be chosen over a screen that has nothing to print or copy (the splash
// left in front when a graph is closed); they do nothing there.
void MainWindow::printCommand() {
    ui::Screen* screen = activeScreenCommands();
    if (screen && screen->canPrint()) screen->print(printer());
}

void MainWindow::clipboardCommand() {
    const base::ScreenKind kind = activeScreenKind();
    ui::Screen* screen = activeScreenCommands();
    if (!screen || !(kind == base::ScreenKind::Preview || isGraphScreen(kind))) return;
    const QImage picture = screen->picture();
    if (!picture.isNull()) services_->copyToClipboard(kind, picture);
}

void MainWindow::sheetClearCommand() {
    if (activeScreenKind() != base::ScreenKind::Sheet) return;
    ui::Screen* sheet = activeScreenCommands();
    if (!sheet) return;
    if (hasSheetEntries(state_.PendingChanges)) {
        const auto q = mainrules::sheetClearQuestion();
        if (ask(q.text, q.buttons, q.icon, q.defaultButton) != ui::Answer::Ok) return;
    }
    sheet->clearCommand();
}

void MainWindow::highLowCommand() {
    if (activeScreenKind() == base::ScreenKind::MovingAverage) services_->showHighLowRecord();
}

void MainWindow::printerSetupCommand() {
    dialogs_.printerSetup(printer());
}

void MainWindow::settingsCommand() {
    if (confirmLeavingGrid()) services_->openSettingsDialog(true);
}

void MainWindow::versionCommand() {
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    dialogs_.message(mainrules::versionBoxText(exe), mainrules::versionBoxTitle(), ui::Buttons::Ok,
                     ui::Icon::None, ui::Answer::Ok);
}

void MainWindow::quitCommand() {
    if (const auto q = mainrules::quitQuestion(state_.PendingChanges)) {
        if (ask(q->text, q->buttons, q->icon, q->defaultButton) != ui::Answer::Ok) return;
    }
    endApplication();
}

}  // namespace app
