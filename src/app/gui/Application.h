#pragma once

class QApplication;
class QCoreApplication;

namespace app {

// Builds the shared state and the main window and runs the event loop.
int runApplication(QApplication& app);

// Installs Qt's own Japanese translation on the application, so that standard
// dialogs, buttons and context menus speak Japanese whatever the user's locale.
// Returns false (and leaves Qt's English) when the translation is not installed.
bool installQtTranslation(QCoreApplication& app);

}  // namespace app
