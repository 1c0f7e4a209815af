#pragma once

#include <QStringList>
#include <QTextStream>

// The commands of lanetally-cli. Each takes the arguments after its name and
// returns the exit status: 0 done, 1 bad input, 2 wrong command line.
int runSheetCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runStatsCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runResultsCommand(const QStringList& args, QTextStream& out, QTextStream& err);
// Draws with fonts: needs a QGuiApplication.
int runGraphCommand(const QStringList& args, QTextStream& out, QTextStream& err);
// print and preview need a QGuiApplication (fonts and painting).
int runPrintCommand(const QStringList& args, QTextStream& out, QTextStream& err);
int runPreviewCommand(const QStringList& args, QTextStream& out, QTextStream& err);
