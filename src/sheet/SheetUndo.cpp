/*
 * Undo support for sheet games. Each command swaps whole SheetGame snapshots into the model, and
 * it moves the sheet-entries flag of the shared pending-changes state with the history only while
 * that flag still matches the state the step started from.
 */
#include "sheet/SheetUndo.h"

#include "sheet/Entry.h"

namespace sheet {

bool changesEntries(const GameChange& change) {
    // Pin counts and scores are left out of the comparison because they are derived from the
    // glyphs.
    return !sameGlyphs(change.before, change.after) ||
           change.before.pinState != change.after.pinState;
}

SheetGameCommand::SheetGameCommand(SheetModel& sheet, base::PendingChanges& pendingChanges,
                                   GameChange change, const QString& text)
    : QUndoCommand(text),
      sheet_(sheet),
      pendingChanges_(pendingChanges),
      change_(std::move(change)) {}

void SheetGameCommand::undo() {
    restore(change_.before, change_.pendingAfter, change_.pendingBefore);
}

void SheetGameCommand::redo() {
    // QUndoStack calls redo on push, after the change has already been made. Clearing done_ lets
    // later redos apply the change.
    if (done_) {
        done_ = false;
        return;
    }
    restore(change_.after, change_.pendingBefore, change_.pendingAfter);
}

void SheetGameCommand::restore(const SheetGame& game, base::PendingChanges expected,
                               base::PendingChanges restored) {
    SheetGame& target = sheet_.game(change_.game);
    // The comparison is made before the overwrite, against what the model shows now.
    const bool marksChange = !sameGlyphs(target, game);
    target = game;
    // Only the sheet's kind of pending work follows the sheet's history; grid
    // edits stay as they are.
    const bool sheetPending = hasSheetEntries(pendingChanges_);
    // For an undo, the expected state is pendingAfter. If the flag still matches it, it is set to
    // what pendingBefore held.
    if (sheetPending == hasSheetEntries(expected)) {
        pendingChanges_ = withSheetEntries(pendingChanges_, hasSheetEntries(restored));
    } else if (marksChange && !sheetPending) {
        pendingChanges_ = withSheetEntries(pendingChanges_);
    }
}

}  // namespace sheet
