#pragma once

#include <QString>

#include "sheet/SheetContext.h"

namespace ui {
class Dialogs;
}

namespace sheet {

// The save and re-display choices of the sheet's file dialog, with the save
// and open dialogs they ask through. The sheet window calls them from its
// file command and shows the sheet again after a successful re-display.
namespace sheetfilecommands {

enum class Outcome {
    Done,     // the file was written, or read into the sheet
    NotDone,  // cancelled (or no overwrite wanted): nothing happened
    Failed,   // not written (a name other than ".dat", a disk error) or not
              // read; the user was told
};

// Asks for a file name (the suggested "B" name in the data directory), adds
// ".dat" to a name without an extension and, when the name contains ".dat",
// takes remarksText as the sheet's remarks and writes the sheet. Any other
// name writes nothing and says so.
Outcome saveSheetWithDialog(SheetContext state, ui::Dialogs& dialogs, const QString& remarksText);

// Asks for a sheet file in the data directory and reads it into the sheet,
// converting old-layout cells with the mark codes of the settings. A file that
// cannot be read whole leaves the sheet as it was.
Outcome loadSheetWithDialog(SheetContext state, ui::Dialogs& dialogs);

// The messages shown when a sheet file could not be written or read.
QString saveFailedMessage(const QString& path, const QString& reason);
// The sheet was saved, but its folder could not be synced afterwards.
QString savedNotSyncedMessage(const QString& folder, const QString& reason);
// Shown when a chosen name has an extension other than ".dat": nothing written.
QString notSavedMessage(const QString& path);
// Asked before a name given without ".dat" overwrites the file with it.
QString overwriteQuestion(const QString& path);
QString loadFailedMessage(const QString& fileLine);
// Shown when the file chosen for re-display is a results data file.
QString resultsFileMessage(const QString& path);

}  // namespace sheetfilecommands

}  // namespace sheet
