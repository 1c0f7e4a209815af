#pragma once

namespace base {

// Unsaved work: what a quit or a close would lose. The two kinds are
// independent, so the value holds both when both are pending: a sheet edit
// made while grid edits are unwritten (or a grid edit while the sheet is not
// registered) keeps the other kind pending. Set and test each kind through
// the helpers below.
enum class PendingChanges : int {
    Nothing = 0,
    SheetNotRegistered = 1,   // sheet entries not registered in the results file
    GridEditsNotWritten = 2,  // results grid edits not written back
    SheetAndGridEdits = 3,    // both of the above
};

constexpr bool hasSheetEntries(PendingChanges pending) {
    return (static_cast<int>(pending) & 1) != 0;
}
constexpr bool hasGridEdits(PendingChanges pending) {
    return (static_cast<int>(pending) & 2) != 0;
}
// The value with the sheet's kind set (or cleared), the grid's kept.
constexpr PendingChanges withSheetEntries(PendingChanges pending, bool on = true) {
    return static_cast<PendingChanges>((static_cast<int>(pending) & ~1) | (on ? 1 : 0));
}
// The value with the grid's kind set (or cleared), the sheet's kept.
constexpr PendingChanges withGridEdits(PendingChanges pending, bool on = true) {
    return static_cast<PendingChanges>((static_cast<int>(pending) & ~2) | (on ? 2 : 0));
}

}  // namespace base
