#pragma once

#include "app/EnvRegistration.h"

class QWidget;

namespace app {

struct AppState;
class EnvDialog;

// Opens the settings dialog, not modal, or brings forward the one already
// open. From the menu it refills the directory, the codes and the centre from
// the settings store; at start-up it shows the settings in memory only.
EnvDialog* openEnvDialog(AppState& state, ui::Dialogs& dialogs, QWidget* mainWindow, bool fromMenu);

// The settings dialog now open, or null.
EnvDialog* currentEnvDialog();

// Shows the data-file choice modally; true when "OK" put a file in use.
bool selectDataFile(AppState& state, QWidget* parent);

}  // namespace app
