#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// The commands of lanetally-cli that draw: they need fonts and painting, and
// so a QGuiApplication. Each takes the arguments after its name and returns
// the exit status: 0 done, 1 bad input, 2 wrong command line.
int runGraphCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runPrintCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runPreviewCommand(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
