#include "app/gui/Application.h"

#include <QApplication>

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "ui/Fonts.h"
#include "ui/gui/QtDialogs.h"

int runApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Lanetally"));
    QApplication::setOrganizationName(QStringLiteral("Lanetally"));
    fonts::installApplicationFonts();

    SettingsStore store;
    AppState state(store);
    ui::QtDialogs dialogs;
    MainWindow window(state, dialogs);
    dialogs.setParentWidget(&window);
    window.show();
    window.StartUp();
    return app.exec();
}
