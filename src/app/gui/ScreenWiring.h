#pragma once

#include "ui/Dialogs.h"

struct AppState;
class MainWindow;

// Plugs the settings dialog, registration, the results file commands and the
// tool dialogs into the main window's hooks.
void connectMainWindow(MainWindow& window, AppState& state, ui::Dialogs& dialogs);
