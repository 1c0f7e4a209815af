#include "cli/Commands.h"

int runStatsCommand(const QStringList&, QTextStream&, QTextStream& err) {
    err << "lanetally-cli: the stats command is not available yet\n";
    return 1;
}
