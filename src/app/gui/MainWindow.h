#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/MenuState.h"
#include "app/gui/ShellServices.h"
#include "base/ScreenKind.h"
#include "ui/Dialogs.h"

class QMdiArea;
class QMdiSubWindow;
class QPrinter;

namespace ui {
class Screen;
}

namespace app {

struct AppState;
class ToolStrip;

// The main window "MDIForm1": the MDI frame that holds the screens, with the
// toolbar strip and the menu bar. Every command acts on the active screen,
// known by its kind, through the screen's Screen interface; what lies beyond
// the screens it reaches through its ShellServices.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(AppState& state, ui::Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: resets the run state, shows the splash, reads the settings and
    // sizes the results store. Runs once; never fails on any settings text.
    void StartUp();

    // --- Services ------------------------------------------------------------
    // What the window asks of the application (the wiring's AppShell). Until
    // one is set, a plain ShellServices: its requests do nothing and ending
    // quits the event loop.
    void setServices(std::unique_ptr<ShellServices> services);
    ShellServices& services() const { return *services_; }

    // --- Screens -------------------------------------------------------------
    // Puts `content`, a widget that implements Screen, into a new child
    // window, sets the menus and toolbar to its kind's state, shows it,
    // places it by its placement and activates it.
    QMdiSubWindow* openScreen(QWidget* content);
    // The command that shows a screen: the open screen of the kind closes and
    // one built afresh by the services opens in its place. False when the
    // open one refused to close or none could be built.
    bool showScreen(base::ScreenKind kind);
    // Closes (and destroys) the child window of the kind if one is open; false
    // if the window refused to close.
    bool closeScreen(base::ScreenKind kind);
    // The child window of a kind, or null.
    QMdiSubWindow* screenWindow(base::ScreenKind kind) const;
    // The kind and content of the active child; None / null when none is.
    base::ScreenKind activeScreenKind() const;
    QWidget* activeScreen() const;
    // The active screen's commands, or null.
    ui::Screen* activeScreenCommands() const;
    // The content of the screen of a kind, or null.
    QWidget* screenContent(base::ScreenKind kind) const;
    // Tells every open screen that the results store holds the results file
    // anew (Screen::resultsChanged), and every screen to close its tool
    // dialogs (Screen::closeToolDialogs).
    void tellResultsChanged();
    void closeScreensToolDialogs();

    // Asked before a command replaces the results grid while its edits are
    // not written: Yes writes them back, No drops them (the store is read
    // again and the grid closes), Cancel keeps them. True when the command
    // goes on; with no unwritten edits it goes on without a question.
    bool confirmLeavingGrid();

    // Sets the menus and toolbar as a screen's load does.
    void applyScreenState(base::ScreenKind kind);
    // Sets the menus and toolbar back to the sheet's state before the preview
    // is closed (also used by the graph command when the preview is active).
    void applyLeavingPreview();

    // The printer chosen in the printer setup, used by every print job.
    QPrinter& printer();

    // A later close of the window (system shutdown) asks nothing.
    void allowCloseWithoutQuestions() { ending_ = true; }

    QMdiArea* mdiArea() const { return mdi_; }
    ToolStrip* toolStrip() const { return strip_; }

    // --- Commands ------------------------------------------------------------
    void showSheet();
    void showRecords();
    void previewCommand(bool askLastGame);
    void nextCommand();
    void previousCommand();
    void endPreviewCommand();
    void fileCommand();
    void printCommand();
    void clipboardCommand();
    void sheetClearCommand();
    void highLowCommand();
    void printerSetupCommand();
    void settingsCommand();
    void versionCommand();
    void quitCommand();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildControls();
    void connectCommands();
    void showSplash();
    void applyItems(const std::vector<std::pair<StateItem, bool>>& items);
    // The menus and toolbar follow the screen that has come to the front,
    // however the one before it went (its own close box included).
    void followScreenInFront();
    void updateFollowingTooltip(StateItem control);
    // Places every screen after a resize: the splash, and the active screen
    // by its placement.
    void placeScreens();
    // Places a screen's window by its placement (ui/gui/Screen.h).
    void placeScreen(QMdiSubWindow* sub);
    // The size of the screen the window is on, in twips.
    QSize screenSizeTwips() const;
    // A screen of the rule Rebuilt, when the main window is maximised: the
    // grid's unwritten edits are offered for writing, then it opens anew.
    void rebuildScreen(base::ScreenKind kind);
    void endApplication();
    // Writes the grid's edits back, its edit switch off first, whichever
    // screen is in front.
    results::RegistrationOutcome writeBackGrid();
    void unexpectedError(int number, const QString& description);
    ui::Answer ask(const QString& text, ui::Buttons buttons, ui::Icon icon,
                   ui::Answer defaultButton);
    // The width that shows every menu of the menu bar, with a maximised
    // screen's window controls in its corners.
    int menuBarWidth() const;
    // Keeps the window's smallest width, and so its width, to menuBarWidth().
    void fitMenuBar();
    int px(double twips) const;
    int twips(int pixels) const;

    AppState& state_;
    ui::Dialogs& dialogs_;
    std::unique_ptr<ShellServices> services_;
    QMdiArea* mdi_ = nullptr;
    ToolStrip* strip_ = nullptr;
    QPointer<QMdiSubWindow> splash_;
    std::unique_ptr<QPrinter> printer_;
    bool started_ = false;
    bool ending_ = false;
    bool placing_ = false;
    // The screen the menus and toolbar were last set for.
    base::ScreenKind front_ = base::ScreenKind::None;
};

}  // namespace app
