#pragma once

#include "sheet/gui/SheetWindow.h"
#include "ui/Dialogs.h"

struct AppState;
class MainWindow;

// The one place that builds the screens and hands them their collaborators:
// plugs the screens, the settings dialog, registration, the results file
// commands and the tool dialogs into the main window.
void connectMainWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs);

// What the sheet window reaches beyond the sheet: the data-file choice,
// registration from the sheet and the print job.
SheetServices sheetServices(AppState& state, ui::Dialogs& dialogs);

// A sheet window over the application state with its collaborators.
SheetWindow* createSheetWindow(AppState& state, ui::Dialogs& dialogs);
