#pragma once

#include <QString>
#include <QTextStream>

#include "sheet/OldMarks.h"

namespace sheet {
struct SheetModel;
}

namespace cli {

// The mark codes of the user's settings, which an old sheet file's marks are
// converted with; a command reading many sheets reads them once.
sheet::MarkCodes settingsMarkCodes();

// Reads a score-sheet file as the sheet's re-display reads it, converting an
// old file with the given mark codes. On failure prints one line naming the
// file and the line to `err` and returns false.
bool loadSheetForCli(const QString& path, const sheet::MarkCodes& codes, sheet::SheetModel& sheet,
                     QTextStream& err);
// The same with the mark codes of the user's settings.
bool loadSheetForCli(const QString& path, sheet::SheetModel& sheet, QTextStream& err);

}  // namespace cli
