#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"

class QWidget;

// The dialog double, whose print dialog chooses printing to a PDF file.
class PdfDialogs : public ScriptedDialogs {
  public:
    QString pdfPath;
    bool print(QPrinter& printer) override;
};

// The application's wiring, with the end of the application counted instead
// of quitting.
class CountingShell : public app::AppShell {
  public:
    CountingShell(app::MainWindow& window, app::AppState& state, ui::Dialogs& dialogs, int& quits)
        : AppShell(window, state, dialogs), quits_(quits) {}
    void quitApplication() override { ++quits_; }

  private:
    int& quits_;
};

// Starts the main window as main() does, its end counted in `quits`: the
// application's wiring, the window shown and started; false when the window
// was not exposed.
bool launchMainWindow(app::MainWindow& window, app::AppState& state, ui::Dialogs& dialogs,
                      int& quits);

// The visible top-level window named `name`; null when there is none.
QWidget* visibleTopLevel(const QString& name);

// Why a run on a real X server cannot go ahead: LANETALLY_E2E_SKIP when it is
// set, or no X display; empty when it can.
QString xServerSkipReason();

// The application's main window over a settings file of its own in a
// temporary folder, answering through the scripted dialogs. Nothing is
// shown, started or wired yet: each test does that in the order it checks.
// Closed without questions at the end.
struct MainWindowHarness {
    // `iniText`, when given, is the settings file's text, `%1` standing for
    // the temporary folder.
    explicit MainWindowHarness(const QString& iniText = QString());
    ~MainWindowHarness();
    MainWindowHarness(const MainWindowHarness&) = delete;
    MainWindowHarness& operator=(const MainWindowHarness&) = delete;

    // Triggers the menu item `action`, which must be enabled.
    void trigger(const char* action);
    // A file of the temporary folder.
    QString path(const char* name) const;

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<app::SettingsStore> store;
    std::unique_ptr<app::AppState> state;
    std::unique_ptr<app::MainWindow> window;
};
