#include "sheet/SheetRebuild.h"

#include <algorithm>

#include "sheet/Marks.h"
#include "sheet/Scoring.h"
#include "sheet/SheetModel.h"

namespace {
int16_t firstBall(const QString& mark) {
    return static_cast<int16_t>(DecodeFirstBall(mark).markPins);
}
int16_t secondBall(const QString& mark) {
    return static_cast<int16_t>(DecodeSecondBall(mark).markPins);
}
}  // namespace

void RebuildPinCounts(SheetGame& game) {
    auto& mark = game.MarkCell;
    auto& pins = game.pinCount;
    for (size_t k = 0; k < 9; ++k) {
        pins[2 * k] = firstBall(mark[2 * k]);
        const int16_t second = secondBall(mark[2 * k + 1]);
        pins[2 * k + 1] = second == kSparePending ? static_cast<int16_t>(10 - pins[2 * k]) : second;
    }
    pins[18] = firstBall(mark[18]);
    if (mark[18] != glyph::Strike) {
        const int16_t second = secondBall(mark[19]);
        if (second == kSparePending) {
            pins[19] = static_cast<int16_t>(10 - pins[18]);
            pins[20] = firstBall(mark[20]);
        } else {
            pins[19] = second;
        }
        return;
    }
    pins[19] = firstBall(mark[19]);
    if (mark[19] != glyph::Strike) {
        pins[20] =
            mark[20] == glyph::Spare ? static_cast<int16_t>(10 - pins[19]) : secondBall(mark[20]);
    } else {
        pins[20] = firstBall(mark[20]);
    }
}

void RebuildSheetFromGlyphs(SheetModel& sheet) {
    sheet.currentGame = std::clamp(sheet.currentGame, 1, kMaxSheetGames);
    for (int g = 1; g <= sheet.currentGame; ++g) {
        RebuildPinCounts(sheet.game(g));
        ScoreGame(sheet, g);
    }
    sheet.highestGame = static_cast<int16_t>(std::max<int>(sheet.highestGame, sheet.currentGame));
    sheet.resumeGame = static_cast<int16_t>(sheet.currentGame);
    if (sheet.selectedPinBox >= 0 && sheet.selectedPinBox < kPinBoxes)
        sheet.pinBoxOpen[static_cast<size_t>(sheet.selectedPinBox)] = false;
    sheet.selectedPinBox = 0;
}
