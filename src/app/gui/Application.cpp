#include "app/gui/Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/AppState.h"
#include "app/InstanceLock.h"
#include "app/SettingsStore.h"
#include "app/gui/DesktopIdentity.h"
#include "app/gui/DisplayZoom.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "ui/Fonts.h"
#include "ui/gui/QtDialogs.h"

namespace app {

bool installQtTranslation(QCoreApplication& app) {
    // One translator for the life of the application, whatever the locale.
    const QString name = QStringLiteral("qtbase_ja");
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
    auto* candidate = new QTranslator(&app);
    candidate->setObjectName(name);
    if (!candidate->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning(
            "Qt's Japanese translation (qtbase_ja) was not found; standard dialogs stay "
            "in English.");
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    return true;
}

int runApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Lanetally"));
    QApplication::setOrganizationName(QStringLiteral("Lanetally"));
    desktop::identifyApplication();
    ui::fonts::installApplicationFonts();
    installQtTranslation(app);

    SettingsStore store;
    ui::QtDialogs dialogs;
    // One copy per settings file: a second start says so and ends.
    InstanceLock instance(store.fileName());
    if (!instance.acquire()) {
        dialogs.message(instancetext::kAlreadyRunning, ui::applicationTitle(), ui::Buttons::Ok,
                        ui::Icon::Information, ui::Answer::Ok);
        return 0;
    }
    AppState state(store);
    MainWindow window(state, dialogs);
    dialogs.setParentWidget(&window);
    connectMainWindow(window, state, dialogs);
    // A session that ends closes the window without questions.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.allowCloseWithoutQuestions(); });
    window.show();
    window.StartUp();
    // The window opens at its start-up size, which the screens are laid out
    // by, and then goes where it was left.
    display::restoreMainWindowPlace(window, store);
    const int code = app.exec();
    if (!display::keepMainWindowPlace(window, store))
        qWarning("The main window's place was not kept: %s", qPrintable(store.lastError()));
    return code;
}

}  // namespace app
