#include "app/gui/Application.h"

#include <QApplication>

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "app/gui/ToolIcons.h"
#include "ui/Fonts.h"
#include "ui/gui/QtDialogs.h"

int runApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Lanetally"));
    QApplication::setOrganizationName(QStringLiteral("Lanetally"));
    QApplication::setWindowIcon(toolicons::icon(toolicons::Picture::Sheet));
    fonts::installApplicationFonts();

    SettingsStore store;
    AppState state(store);
    ui::QtDialogs dialogs;
    MainWindow window(state, dialogs);
    dialogs.setParentWidget(&window);
    connectMainWindow(window, state, dialogs);
    // A session that ends closes the window without questions.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.allowCloseWithoutQuestions(); });
    window.show();
    window.StartUp();
    return app.exec();
}
