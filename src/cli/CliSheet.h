#pragma once

#include <QString>
#include <QTextStream>

namespace sheet {
struct SheetModel;
}

namespace cli {

// Reads a score-sheet file as the sheet's re-display reads it, converting an
// old file with the mark codes of the user's settings. On failure prints one
// line naming the file and the line to `err` and returns false.
bool loadSheetForCli(const QString& path, sheet::SheetModel& sheet, QTextStream& err);

}  // namespace cli
