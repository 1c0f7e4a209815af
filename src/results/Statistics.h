#pragma once

#include <optional>

#include "results/ResultsStore.h"
#include "sheet/SheetModel.h"

namespace results {

// counts drawn from the marks of a sheet's games.
struct GameStatistics {
    int strikes = 0;               // mark cells holding the strike glyph
    int spares = 0;                // mark cells holding the spare glyph
    int splits = 0;                // mark cells holding a split glyph
    int openFrames = 0;            // frames whose second ball left pins
    int gutterFouls = 0;           // first balls that were a gutter or a foul
    int noHeadHits = 0;            // hit cells "[" or "]"
    int pocketHits = 0;            // hit cells "P"
    int brooklynHits = 0;          // hit cells "B"
    int centerHits = 0;            // hit cells "C"
    int noHeadOnGutterFoul = 0;    // gutter or foul first balls with hit "[" or "]"
    int pocketOnGutterFoul = 0;    // ... with hit "P"
    int brooklynOnGutterFoul = 0;  // ... with hit "B"
    int centerOnGutterFoul = 0;    // ... with hit "C"

    bool operator==(const GameStatistics&) const = default;
};

// The counts over games 1 to the sheet's currentGame (the number of games on
// the sheet; none when it is 0).
GameStatistics ComputeGameStatistics(const sheet::SheetModel& sheet);

// The hit cell that records where the ball in mark cell `cell` hit: one per
// frame for frames 1 to 9 (either ball), cells 18, 19 and 20 each their own
// (9, 10 and 11).
int hitCellOfBall(int cell);
// Adds the hit position in hit cell `hitCell` of `game`, which belongs to a
// gutter or foul first ball, to the four ...OnGutterFoul counters: the first
// character of a non-empty hit cell decides.
void CountGutterFoulHit(const sheet::SheetGame& game, int hitCell, GameStatistics& stats);

// Sets the nine counters of `record` from the counts; the hit-position
// counters leave out the hit positions of gutter or foul first balls.
void applyStatistics(const GameStatistics& stats, ResultRecord& record);

// The entry that registering the sheet stores: the sheet's date, games 1 to
// currentGame with their totals (SheetGameTotals), and the counters of
// ComputeGameStatistics. nullopt when the sheet has more games than an entry
// holds (or a negative count).
std::optional<ResultRecord> newSheetEntry(const sheet::SheetModel& sheet);

}  // namespace results
