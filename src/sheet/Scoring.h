#pragma once

#include <QString>

namespace sheet {

struct SheetModel;

// Recomputes the ten running frame scores of game g (1..40) from its pin
// counts and its series total from the series total of game g - 1.
void ScoreGame(SheetModel& sheet, int g);

// A frame score as the sheet shows it, right-aligned in 3 characters ("  0",
// " 95", "150").
QString formatFrameScore(int score);
// A series total right-aligned in 4 characters ("   0", " 150", "1234"); a
// total of five digits is shown whole rather than cut.
QString formatSeriesTotal(int total);

}  // namespace sheet
