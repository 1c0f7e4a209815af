#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/Commands.h"

namespace {
int usage(QTextStream& err) {
    err << "usage: lanetally-cli sheet FILE | stats FILE | results FILE | print SHEETFILE OUT.pdf "
           "| "
           "preview SHEETFILE OUT-PREFIX\n";
    return 2;
}
}  // namespace

int main(int argc, char* argv[]) {
    // Printing and the screen pages draw with fonts, which take a GUI
    // application; it runs without a window system.
    const bool drawing =
        argc > 1 && (std::strcmp(argv[1], "print") == 0 || std::strcmp(argv[1], "preview") == 0);
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        // Qt's own notes (the runtime directory, a painter that did not
        // start) stay off standard error: a failure is reported in one line.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(msg));
        });
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Lanetally"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lanetally"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage(err);
    const QString command = args.takeFirst();
    int status;
    if (command == QStringLiteral("sheet")) {
        status = runSheetCommand(args, out, err);
    } else if (command == QStringLiteral("stats")) {
        status = runStatsCommand(args, out, err);
    } else if (command == QStringLiteral("results")) {
        status = runResultsCommand(args, out, err);
    } else if (command == QStringLiteral("print")) {
        status = runPrintCommand(args, out, err);
    } else if (command == QStringLiteral("preview")) {
        status = runPreviewCommand(args, out, err);
    } else {
        status = usage(err);
    }
    out.flush();
    err.flush();
    return status;
}
