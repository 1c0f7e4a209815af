#pragma once

struct SheetGame;
struct SheetModel;

// The pin counts of one game worked out again from its mark glyphs, cell by
// cell, the way the sheet's re-display reads them. When the tenth frame's
// first ball is no strike and its second is no spare, cell 20 keeps its count.
void RebuildPinCounts(SheetGame& game);

// Games 1 to the current game rebuilt from their glyphs and scored in order,
// as the re-display leaves the model: the highest game reached and the game to
// resume are the current game, and no pin box is selected.
void RebuildSheetFromGlyphs(SheetModel& sheet);
