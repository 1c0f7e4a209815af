#pragma once

#include <QString>
#include <optional>

#include "base/PendingChanges.h"
#include "sheet/SheetDisplay.h"

namespace sheet {

// The cells of the entry row a mark can be written to.
enum class CellKind {
    First,   // first ball of frame k + 1, k = 0..8 (LabelFS k)
    Second,  // second ball of frame k + 1, k = 0..8 (LabelSS k)
    Tenth,   // tenth-frame cell 18 + j, j = 0..2 (Lbl_10 j)
    Hit,     // hit cell i, i = 0..11 (Label50 i)
};

struct EntryCell {
    CellKind kind;
    int index;
    bool operator==(const EntryCell&) const = default;
};

// How a double-clicked mark looks for its cell.
enum class MarkClass {
    AnyBall,      // counts 1..9 and the foul
    FirstOnly,    // strike, splits, gutter
    SecondOnly,   // spare, miss
    HitPosition,  // P, B, C, [, ]
    None,         // not placed by double-click (the blank of the clear button)
};
MarkClass markClassOf(const QString& mark);

// What a write asks of the pin boxes.
enum class PinBoxEffect {
    None,
    TenthSecondBallEntered,
    TenthMarkEntered,
    // A correction took the tenth frame's spare away: box 10 has no rack.
    TenthSpareRemoved,
};

// Throw entry and correction on the entry row: the game `currentGame` of the
// sheet and the captions that show it. Every write keeps captions and model in
// step (the row shows the game as a rebuild from its glyphs would), rescores
// the game and leaves the sheet unregistered (PendingChanges 1) when a mark or
// hit position changed; a refused mark leaves its cell open.
class SheetEntry {
  public:
    SheetEntry(SheetModel& sheet, RowCaptions& row, base::PendingChanges& pendingChanges)
        : sheet_(sheet), row_(row), pendingChanges_(pendingChanges) {}

    // A double-click on a mark button: the mark goes to the next open cell of
    // its class. nullopt when there is none (nothing changes).
    std::optional<EntryCell> doubleClick(const QString& mark, PinBoxEffect* effect = nullptr);
    // A drop of a mark on an entry-row cell.
    PinBoxEffect drop(EntryCell cell, const QString& mark);
    // A typed mark: the throws fill in the order they are bowled, so a ball
    // goes to the game's first open throw cell (NextOpenCell) whatever its
    // kind, and a hit position to the next open hit cell. A mark that cannot
    // stand in that cell is refused and changes nothing (*refused is set).
    // nullopt when there is no cell (nothing changes).
    std::optional<EntryCell> type(const QString& mark, PinBoxEffect* effect = nullptr,
                                  bool* refused = nullptr);
    // The cell the next ball bowled goes to; nullopt once the game is over
    // (an open tenth frame has no third ball).
    std::optional<EntryCell> nextTypedBall() const;

    // The next open cell for a mark of any ball.
    std::optional<EntryCell> NextOpenCell() const;
    // The first frame of 1..9 whose first (or second) caption is open, else
    // the first open tenth cell.
    std::optional<EntryCell> nextOpenFirstBall() const;
    std::optional<EntryCell> nextOpenSecondBall() const;
    // The next open hit cell, 12 when none. The tenth frame's second and third
    // hit cells are passed while their balls do not meet a full rack.
    int NextOpenHitCell() const;

    // Backspace: empties the last written throw cell of the row (the one
    // furthest along that holds a mark) and, when the hit cell of that ball is
    // the last written hit cell, that one too; then the game is settled and
    // rescored as after any entry. nullopt when no throw cell holds a mark.
    std::optional<EntryCell> eraseLastThrow(PinBoxEffect* effect = nullptr);

    void EnterFirstBall(int k, const QString& mark);
    void EnterSecondBall(int k, const QString& mark);
    PinBoxEffect EnterTenthFrame(int j, const QString& mark);
    void EnterHitPosition(int i, const QString& mark);

  private:
    SheetGame& game() { return sheet_.game(sheet_.currentGame); }
    // Writes the mark to throw cell `cell`, or clears the cell (a single blank)
    // when the mark is refused there.
    void setThrow(int cell, const QString& mark, bool valid);
    // The pins of the ball in `cell` read as thrown at a full rack.
    int firstBallPins(int cell);
    // After a write: marks that no longer take part in the game are cleared,
    // the pin counts worked out again, the row shows the game and its scores,
    // and the sheet is unregistered when its marks changed.
    void finish(const SheetGame& before);

    SheetModel& sheet_;
    RowCaptions& row_;
    base::PendingChanges& pendingChanges_;
};

// The throw cell (0..20) of a throw entry cell; -1 for a hit cell.
int throwCellOf(EntryCell cell);
// True when the cell of the game holds exactly `mark` (a refused mark does
// not stand in the cell it was aimed at).
bool cellHolds(const SheetGame& game, EntryCell cell, const QString& mark);
// The last throw cell (0..20) that holds a mark, -1 when none. The blank of a
// strike frame's second cell is no mark.
int lastWrittenThrow(const SheetGame& game);
// The last hit cell (0..11) that holds a hit position, -1 when none.
int lastWrittenHit(const SheetGame& game);
// The hit cell of the ball in throw cell `cell` when that ball meets a full
// rack (a first ball, the tenth frame's balls after a strike or spare), else
// -1.
int hitCellOfBall(const SheetGame& game, int cell);
// The marks and hit positions as the bowler sees them are the same (a blank
// is no mark).
bool sameGlyphs(const SheetGame& a, const SheetGame& b);

// Shows the frame scores and the series total of game g in the row.
void showScores(const SheetGame& game, RowCaptions& row);

}  // namespace sheet
