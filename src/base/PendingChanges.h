#pragma once

// Unsaved work: what a quit or a close would lose.
enum class PendingChanges : int {
    Nothing = 0,
    SheetNotRegistered = 1,   // sheet entries not registered in the results file
    GridEditsNotWritten = 2,  // results grid edits not written back
};
