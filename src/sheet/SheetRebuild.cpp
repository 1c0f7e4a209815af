/*
 * Keeps a game's mark glyphs consistent with the racks they meet and derives its pin counts from
 * them. settleGame blanks each mark that no longer fits, drops tenth-frame hit positions whose
 * ball no longer meets a full rack, and then calls rebuildPinCounts. rebuildSheetFromGlyphs
 * rebuilds the counts of games 1 to the current game and scores each one right after its counts
 * are rebuilt, then resets the pin-box selection.
 */
#include "sheet/SheetRebuild.h"

#include <algorithm>

#include "sheet/Marks.h"
#include "sheet/Scoring.h"
#include "sheet/SheetModel.h"

namespace sheet {

namespace {
int16_t firstBall(const QString& mark) {
    return static_cast<int16_t>(DecodeFirstBall(mark).markPins);
}
int16_t secondBall(const QString& mark) {
    return static_cast<int16_t>(DecodeSecondBall(mark).markPins);
}
bool isOpen(const QString& mark) {
    return mark.trimmed().isEmpty();
}
// A mark valid at a full rack, or an open cell.
bool fitsFullRack(const QString& mark) {
    return isOpen(mark) || DecodeFirstBall(mark).markValid;
}
// A mark valid at the rack a first ball of `first` pins left, or an open cell.
bool fitsRest(const QString& mark, int first) {
    if (isOpen(mark)) return true;
    const MarkDecoding d = DecodeSecondBall(mark);
    if (!d.markValid) return false;
    // A spare fits after any first ball but a strike. A count must leave at least one pin: after a
    // first ball of 7, a 2 fits (total 9), but a 3 would clear the rack and must be written as a
    // spare.
    return d.markPins == kSparePending ? first != 10 : first + d.markPins <= 9;
}
// Clears a mark that does not fit where it stands.
void keepIf(QString& mark, bool fits) {
    // The blank is kept rather than the empty text, so the cell reads as emptied rather than never
    // written.
    if (!fits) mark = glyph::kBlank;
}
}  // namespace

bool thirdBallApplies(const SheetGame& game) {
    return game.MarkCell[18] == glyph::kStrike || game.MarkCell[19] == glyph::kSpare;
}

void settleGame(SheetGame& game) {
    auto& mark = game.MarkCell;
    for (size_t k = 0; k < 9; ++k) {
        keepIf(mark[2 * k], fitsFullRack(mark[2 * k]));
        if (mark[2 * k] == glyph::kStrike) {
            // A strike takes the whole frame, so its second cell always holds the blank that
            // stands for no ball.
            mark[2 * k + 1] = glyph::kBlank;
        } else {
            keepIf(mark[2 * k + 1], fitsRest(mark[2 * k + 1], firstBall(mark[2 * k])));
        }
    }
    keepIf(mark[18], fitsFullRack(mark[18]));
    const bool strike = mark[18] == glyph::kStrike;
    // After a tenth-frame strike, ball 19 meets a fresh rack. Otherwise it must fit the pins ball
    // 18 left.
    keepIf(mark[19], strike ? fitsFullRack(mark[19]) : fitsRest(mark[19], firstBall(mark[18])));
    // Ball 20 meets a full rack after a strike in cell 19, or after a spare there that follows a
    // non-strike. After a strike and then a count, it meets what ball 19 left. With neither, cell
    // 20 must stay open.
    const bool freshRack = mark[19] == glyph::kStrike || (!strike && mark[19] == glyph::kSpare);
    if (freshRack) {
        keepIf(mark[20], fitsFullRack(mark[20]));
    } else if (strike) {
        keepIf(mark[20], fitsRest(mark[20], firstBall(mark[19])));
    } else {
        keepIf(mark[20], isOpen(mark[20]));
    }
    auto& hit = game.HitCell;
    // Hit cells 10 and 11 only record balls thrown at a full rack, so they are emptied once their
    // ball stops meeting one.
    if (!strike && !isOpen(hit[10])) hit[10].clear();
    if (!freshRack && !isOpen(hit[11])) hit[11].clear();
    rebuildPinCounts(game);
    // rebuildPinCounts leaves cell 20 alone when there is no bonus ball, so it is zeroed here.
    if (!thirdBallApplies(game)) game.pinCount[20] = 0;
}

void rebuildPinCounts(SheetGame& game) {
    auto& mark = game.MarkCell;
    auto& pins = game.pinCount;
    for (size_t k = 0; k < 9; ++k) {
        pins[2 * k] = firstBall(mark[2 * k]);
        const int16_t second = secondBall(mark[2 * k + 1]);
        // A spare counts the pins the first ball left. For example, a first ball of 7 gives a
        // second ball of 3.
        pins[2 * k + 1] = second == kSparePending ? static_cast<int16_t>(10 - pins[2 * k]) : second;
    }
    pins[18] = firstBall(mark[18]);
    // Without a tenth-frame strike, the third ball is counted only after a spare. After an open
    // frame, the function returns with pins[20] as it was.
    if (mark[18] != glyph::kStrike) {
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
    if (mark[19] != glyph::kStrike) {
        // After a strike and then a count, the third ball either spares the rest (10 minus ball
        // 19) or is read as a second ball against it.
        pins[20] =
            mark[20] == glyph::kSpare ? static_cast<int16_t>(10 - pins[19]) : secondBall(mark[20]);
    } else {
        // After two strikes, the third ball meets a full rack.
        pins[20] = firstBall(mark[20]);
    }
}

void rebuildSheetFromGlyphs(SheetModel& sheet) {
    // Clamping keeps every game(g) call within the 40 games, so at() cannot throw.
    sheet.currentGame = std::clamp(sheet.currentGame, 1, kMaxSheetGames);
    for (int g = 1; g <= sheet.currentGame; ++g) {
        rebuildPinCounts(sheet.game(g));
        ScoreGame(sheet, g);
    }
    sheet.highestGame = static_cast<int16_t>(std::max<int>(sheet.highestGame, sheet.currentGame));
    sheet.resumeGame = static_cast<int16_t>(sheet.currentGame);
    // The range check guards the array index, in case the selection holds a value outside 0..10.
    if (sheet.selectedPinBox >= 0 && sheet.selectedPinBox < kPinBoxes)
        sheet.pinBoxOpen[static_cast<size_t>(sheet.selectedPinBox)] = false;
    sheet.selectedPinBox = 0;
}

}  // namespace sheet
