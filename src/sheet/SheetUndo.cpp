#include "sheet/SheetUndo.h"

#include "sheet/Entry.h"

bool changesEntries(const GameChange& change) {
    return !sameGlyphs(change.before, change.after) ||
           change.before.pinState != change.after.pinState;
}

SheetGameCommand::SheetGameCommand(SheetModel& sheet, ::PendingChanges& pendingChanges,
                                   GameChange change, const QString& text)
    : QUndoCommand(text),
      sheet_(sheet),
      pendingChanges_(pendingChanges),
      change_(std::move(change)) {}

void SheetGameCommand::undo() {
    restore(change_.before, change_.pendingAfter, change_.pendingBefore);
}

void SheetGameCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    restore(change_.after, change_.pendingBefore, change_.pendingAfter);
}

void SheetGameCommand::restore(const SheetGame& game, ::PendingChanges expected,
                               ::PendingChanges restored) {
    SheetGame& target = sheet_.game(change_.game);
    const bool marksChange = !sameGlyphs(target, game);
    target = game;
    if (pendingChanges_ == expected) {
        pendingChanges_ = restored;
    } else if (marksChange && pendingChanges_ == ::PendingChanges::Nothing) {
        pendingChanges_ = ::PendingChanges::SheetNotRegistered;
    }
}
