#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "cli/Commands.h"
#include "ui/Fonts.h"

namespace {
// The graph command's GUI application reports platform details (a missing
// runtime folder, the offscreen platform's limits) that are no concern of
// the command line; only fatal messages go through.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg) {
        QTextStream(stderr) << message << "\n";
    }
}

int usage(QTextStream& err) {
    err << "usage: lanetally-cli sheet FILE | stats FILE | results FILE [--view scores|content] | "
           "graph FILE [options] | print SHEETFILE OUT.pdf | preview SHEETFILE OUT-PREFIX\n";
    return 2;
}
}  // namespace

int main(int argc, char* argv[]) {
    // Drawing (the graphs, printing and the screen pages) takes fonts, and so
    // a GUI application; it runs on the offscreen platform: the command line
    // never opens a window.
    const bool drawing =
        argc > 1 && (std::strcmp(argv[1], "graph") == 0 || std::strcmp(argv[1], "print") == 0 ||
                     std::strcmp(argv[1], "preview") == 0);
    if (drawing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietMessages);
    }
    std::unique_ptr<QCoreApplication> app;
    if (drawing)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lanetally"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lanetally"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return usage(err);
    const QString command = args.takeFirst();
    int status;
    // The readers are bounded; should anything still throw (memory running
    // out), it ends as an error like any other, not as an abort.
    try {
        if (command == QStringLiteral("sheet")) {
            status = runSheetCommand(args, out, err);
        } else if (command == QStringLiteral("stats")) {
            status = runStatsCommand(args, out, err);
        } else if (command == QStringLiteral("results")) {
            status = runResultsCommand(args, out, err);
        } else if (command == QStringLiteral("graph")) {
            fonts::installApplicationFonts();
            status = runGraphCommand(args, out, err);
        } else if (command == QStringLiteral("print")) {
            status = runPrintCommand(args, out, err);
        } else if (command == QStringLiteral("preview")) {
            status = runPreviewCommand(args, out, err);
        } else {
            status = usage(err);
        }
    } catch (const std::exception& e) {
        out.flush();
        err << "lanetally-cli: " << e.what() << '\n';
        status = 1;
    }
    out.flush();
    err.flush();
    return status;
}
