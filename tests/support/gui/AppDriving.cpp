#include "AppDriving.h"

#include <QApplication>
#include <QPrinter>
#include <QTest>
#include <QWidget>

#include "app/gui/MainWindow.h"

bool PdfDialogs::print(QPrinter& printer) {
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
