#pragma once

namespace sheet {

struct SheetGame;
struct SheetModel;

// The pin counts of one game worked out again from its mark glyphs, cell by
// cell, the way the sheet's re-display reads them. When the tenth frame's
// first ball is no strike and its second is no spare, cell 20 keeps its count.
void rebuildPinCounts(SheetGame& game);

// True when the tenth frame's third ball is thrown: after a strike in cell 18
// or a spare in cell 19.
bool thirdBallApplies(const SheetGame& game);

// After an entry: every mark that no longer takes part in the game is cleared
// (a single blank), so that what the sheet shows is what it scores. A first
// ball must be valid at a full rack; a strike frame's second cell holds the
// blank that stands for no ball; a second ball must fit the rack its first
// ball left (a spare always does); the tenth frame's balls must fit the rack
// they meet, and its third ball stands only after a strike or a spare. The
// hit positions of the tenth frame's second and third balls stand only while
// those balls meet a full rack. The pin counts are then worked out from the
// glyphs as they stand; a ball that is not thrown counts 0.
void settleGame(SheetGame& game);

// Games 1 to the current game rebuilt from their glyphs and scored in order,
// as the re-display leaves the model: the highest game reached and the game to
// resume are the current game, and no pin box is selected.
void rebuildSheetFromGlyphs(SheetModel& sheet);

}  // namespace sheet
