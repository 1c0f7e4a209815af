#pragma once

#include "results/ResultsContext.h"

namespace ui {
class Dialogs;
}

namespace exchange {

// The command "データ書き出し…": the bowler names a file in a save dialog
// offering the formats that write (the results CSV, the Excel workbook); the
// results file in use is written there in the format the name's ending says,
// and a notice names the file and the count of entries. A results file that
// is missing or cannot be read is said so, and nothing is written. The caller
// settles unwritten grid edits first. True when the file was written.
bool runExportCommand(results::ResultsContext state, ui::Dialogs& dialogs);

}  // namespace exchange
