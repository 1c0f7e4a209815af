#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "cli/Commands.h"

namespace {
int usage(QTextStream& err) {
    err << "usage: lanetally-cli sheet FILE | stats FILE | results FILE\n";
    return 2;
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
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
