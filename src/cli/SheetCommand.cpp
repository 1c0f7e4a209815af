#include "cli/Commands.h"

int runSheetCommand(const QStringList&, QTextStream&, QTextStream& err) {
    err << "lanetally-cli: the sheet command is not available yet\n";
    return 1;
}
