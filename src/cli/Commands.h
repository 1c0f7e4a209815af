#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// The commands of lanetally-cli. Each takes the arguments after its name and
// returns the exit status: 0 done, 1 bad input, 2 wrong command line.
int runSheetCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runStatsCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runLeavesCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runResultsCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runImportCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runExportCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runHistoryCommand(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
