/*
 * Drives the real main window in GUI tests. launchMainWindow repeats main()'s startup with a
 * CountingShell that counts quitting, and MainWindowHarness builds settings store, state and
 * window over a temporary folder, each taking the one before by reference, so they are created in
 * that order.
 */
#include "AppDriving.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "app/gui/MainWindow.h"

bool PdfDialogs::print(QPrinter& printer) {
    // The base call records the question and needs a scripted bool or the test fails; its value is
    // ignored and printing always goes ahead to pdfPath.
    ScriptedDialogs::print(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return true;
}

bool launchMainWindow(app::MainWindow& window, app::AppState& state, ui::Dialogs& dialogs,
                      int& quits) {
    dialogs.setParentWidget(&window);
    window.setServices(std::make_unique<CountingShell>(window, state, dialogs, quits));
    window.show();
    // StartUp runs only once the window is on screen; otherwise nothing is started.
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    window.StartUp();
    return true;
}

QWidget* visibleTopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) return w;
    }
    return nullptr;
}

QString xServerSkipReason() {
    const QByteArray skip = qgetenv("LANETALLY_E2E_SKIP");
    if (!skip.isEmpty()) return QString::fromLocal8Bit(skip);
    if (qgetenv("DISPLAY").isEmpty()) return QStringLiteral("no X display: run under xvfb-run -a");
    return {};
}

MainWindowHarness::MainWindowHarness(const QString& iniText) {
    QStandardPaths::setTestModeEnabled(true);
    const QString ini = dir.filePath(QStringLiteral("settings.ini"));
    // A null iniText writes no file; an empty but non-null one writes an empty file, and a failed
    // open is skipped silently.
    if (!iniText.isNull()) {
        QFile f(ini);
        const QString text =
            iniText.contains(QLatin1String("%1")) ? iniText.arg(dir.path()) : iniText;
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
    store = std::make_unique<app::SettingsStore>(ini);
    state = std::make_unique<app::AppState>(*store);
    window = std::make_unique<app::MainWindow>(*state, dialogs);
}

MainWindowHarness::~MainWindowHarness() {
    // Allowing the close first keeps teardown from asking questions the script does not answer.
    window->allowCloseWithoutQuestions();
    window->close();
}

void MainWindowHarness::trigger(const char* action) {
    QAction* a = window->findChild<QAction*>(QLatin1String(action));
    // QVERIFY2 returns from trigger on failure, so a missing or disabled action is never
    // triggered.
    QVERIFY2(a, action);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}

QString MainWindowHarness::path(const char* name) const {
    return dir.filePath(QLatin1String(name));
}
