#pragma once

#include <QString>
#include <QTextStream>

struct SheetModel;

// Reads a score-sheet file as the sheet's re-display reads it, converting an
// old file with the mark codes of the user's settings. On failure prints one
// line naming the file and the line to `err` and returns false.
bool loadSheetForCli(const QString& path, SheetModel& sheet, QTextStream& err);
