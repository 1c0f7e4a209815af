#include "cli/Commands.h"

int runResultsCommand(const QStringList&, QTextStream&, QTextStream& err) {
    err << "lanetally-cli: the results command is not available yet\n";
    return 1;
}
