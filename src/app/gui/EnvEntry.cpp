/*
 * Keeps at most one settings dialog alive through a function-local QPointer, so that opening it
 * again brings the existing one forward, and shows the data-file choice as a modal dialog whose
 * result is whether it was accepted.
 */
#include "app/gui/EnvEntry.h"

#include <QPointer>

#include "app/AppState.h"
#include "app/gui/DataFileSelectDialog.h"
#include "app/gui/EnvDialog.h"

namespace app {

namespace {

// The QPointer clears itself when the dialog, deleted on close, goes away, so the next
// openEnvDialog builds a new one.
QPointer<EnvDialog>& openDialog() {
    static QPointer<EnvDialog> dialog;
    return dialog;
}

}  // namespace

EnvDialog* openEnvDialog(AppState& state, ui::Dialogs& dialogs, QWidget* mainWindow,
                         bool fromMenu) {
    QPointer<EnvDialog>& dialog = openDialog();
    if (!dialog) {
        dialog = new EnvDialog(state, dialogs, mainWindow);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (fromMenu) dialog->refillFromStore();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

EnvDialog* currentEnvDialog() {
    return openDialog();
}

bool selectDataFile(AppState& state, QWidget* parent) {
    DataFileSelectDialog dialog(state.settings, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace app
