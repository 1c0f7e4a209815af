#pragma once

#include <QUndoCommand>

#include "base/PendingChanges.h"
#include "sheet/SheetModel.h"

namespace sheet {

// One change to a game of the sheet (its marks, hit positions or remaining
// pins) as the sheet's undo history keeps it: the whole game before and after
// the change, and the unsaved-work state around it.
struct GameChange {
    int game = 0;
    SheetGame before;
    SheetGame after;
    base::PendingChanges pendingBefore = base::PendingChanges::Nothing;
    base::PendingChanges pendingAfter = base::PendingChanges::Nothing;
};

// True when the change is one the bowler can see: a mark, a hit position or a
// remaining pin differs. (A refused mark that leaves an open cell open is no
// change.)
bool changesEntries(const GameChange& change);

// An undo step of the sheet. Undo and redo put the game back as it was
// before or after the change, pin counts and scores included. The unsaved-work
// state goes back with it while nothing else changed it in between; otherwise
// it is left as it is, except that a sheet with nothing pending becomes
// unregistered when its marks change.
//
// The command is pushed after the change was made: its first redo does
// nothing.
class SheetGameCommand : public QUndoCommand {
  public:
    SheetGameCommand(SheetModel& sheet, base::PendingChanges& pendingChanges, GameChange change,
                     const QString& text);

    int game() const { return change_.game; }
    void undo() override;
    void redo() override;

  private:
    void restore(const SheetGame& game, base::PendingChanges expected,
                 base::PendingChanges restored);

    SheetModel& sheet_;
    base::PendingChanges& pendingChanges_;
    GameChange change_;
    bool done_ = true;
};

}  // namespace sheet
