#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace sheet {

// Throw cells of one game: 2k and 2k + 1 are the balls of frame k + 1
// (k = 0..8), 18..20 the tenth frame.
inline constexpr int kThrowCells = 21;
// Hit cells: 0..9 the first balls of frames 1..10, 10 and 11 the tenth
// frame's second and third balls when thrown at a full rack.
inline constexpr int kHitCells = 12;
inline constexpr int kFrames = 10;
inline constexpr int kPins = 10;
// Pin boxes: 0..8 frames 1..9, 9 the tenth frame's first rack, 10 the rack of
// the tenth frame's third ball after a spare.
inline constexpr int kPinBoxes = 11;
inline constexpr int kMaxSheetGames = 40;

// Remaining-pin states.
enum PinMark : int16_t { PinNotMarked = 0, PinLeftAfterFirst = 1, PinLeftAfterSecond = 2 };

// One game of the score sheet.
struct SheetGame {
    // Glyph per throw cell: empty when never written since the sheet was
    // cleared, a single blank when entry emptied it or a strike took the frame.
    // A blank shows as an open cell, except in the second cell of a strike
    // frame, which takes no ball (a file gives it back as the empty text).
    std::array<QString, kThrowCells> MarkCell;
    std::array<int16_t, kThrowCells> pinCount{};
    std::array<QString, kHitCells> HitCell;
    std::array<int16_t, kFrames> frameScore{};
    int16_t seriesTotal = 0;
    // pinState[pin][box]
    std::array<std::array<int16_t, kPinBoxes>, kPins> pinState{};
};

struct SheetDateValue {
    int year = 0;
    int month = 0;
    int16_t day = 0;
};

// The whole score sheet: games 1 to 40 (slot 0 is always empty) and the
// sheet-wide header and counters. It outlives the sheet window.
struct SheetModel {
    std::array<SheetGame, kMaxSheetGames + 1> games;
    SheetDateValue SheetDate;
    QString sheetCenter;
    QString sheetRemarks;
    int currentGame = 1;
    int16_t highestGame = 1;
    int16_t resumeGame = 0;
    int16_t selectedPinBox = 0;
    std::array<bool, kPinBoxes> pinBoxOpen{};
    // Final score of game i + 1 in slot i; filled just before registration.
    std::array<int, kMaxSheetGames + 1> SheetGameTotals{};
    // The memo printed with the sheet; emptied when the sheet is cleared.
    QString memo;

    SheetGame& game(int g) { return games.at(static_cast<size_t>(g)); }
    const SheetGame& game(int g) const { return games.at(static_cast<size_t>(g)); }

    // Clearing the sheet: games 1 to currentGame lose their marks, hit
    // positions, pin counts and pin states, the remarks are emptied and the
    // sheet starts again at game 1. Later games, the date and the centre stay.
    void clearEnteredGames() {
        const int last =
            currentGame < 0 ? 0 : (currentGame > kMaxSheetGames ? kMaxSheetGames : currentGame);
        for (int g = 1; g <= last; ++g) {
            SheetGame& entered = game(g);
            entered.HitCell.fill(QString());
            entered.MarkCell.fill(QString());
            entered.pinCount.fill(0);
            for (auto& pin : entered.pinState) pin.fill(PinNotMarked);
        }
        resumeGame = 1;
        highestGame = 1;
        sheetRemarks.clear();
        currentGame = 1;
    }
};

}  // namespace sheet
