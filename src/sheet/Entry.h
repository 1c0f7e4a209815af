#pragma once

#include <QString>
#include <optional>

#include "base/PendingChanges.h"
#include "sheet/SheetDisplay.h"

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
    SheetEntry(SheetModel& sheet, RowCaptions& row, ::PendingChanges& pendingChanges)
        : sheet_(sheet), row_(row), pendingChanges_(pendingChanges) {}

    // A double-click on a mark button: the mark goes to the next open cell of
    // its class. nullopt when there is none (nothing changes).
    std::optional<EntryCell> doubleClick(const QString& mark, PinBoxEffect* effect = nullptr);
    // A drop of a mark on an entry-row cell.
    PinBoxEffect drop(EntryCell cell, const QString& mark);

    // The next open cell for a mark of any ball.
    std::optional<EntryCell> NextOpenCell() const;
    // The first frame of 1..9 whose first (or second) caption is open, else
    // the first open tenth cell.
    std::optional<EntryCell> nextOpenFirstBall() const;
    std::optional<EntryCell> nextOpenSecondBall() const;
    // The next open hit cell, 12 when none. The tenth frame's second and third
    // hit cells are passed while their balls do not meet a full rack.
    int NextOpenHitCell() const;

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
    ::PendingChanges& pendingChanges_;
};

// Shows the frame scores and the series total of game g in the row.
void showScores(const SheetGame& game, RowCaptions& row);
