#pragma once

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

namespace cli {

// What both halves of the command line do around a command: the
// application's names for its settings, and an end as an error (not an
// abort) should anything still throw (the readers are bounded; memory may
// run out). Returns the command's exit status.
template <typename Command>
int runCommandGuarded(QTextStream& out, QTextStream& err, Command command) {
    QCoreApplication::setApplicationName(QStringLiteral("Lanetally"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lanetally"));
    int status;
    try {
        status = command();
    } catch (const std::exception& e) {
        out.flush();
        err << "lanetally-cli: " << e.what() << '\n';
        status = 1;
    }
    out.flush();
    err.flush();
    return status;
}

}  // namespace cli
