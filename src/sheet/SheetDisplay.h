#pragma once

#include <QString>
#include <array>
#include <vector>

#include "base/Numbers.h"
#include "sheet/SheetModel.h"

namespace sheet {

inline constexpr int kOpenFrames = 9;  // frames 1..9; the tenth has its own cells
inline constexpr int kTenthCells = 3;

// The captions of one row of the sheet (entry row or history row) as the
// bowler sees them. A throw or hit caption is open when empty; a single blank
// counts as filled.
struct RowCaptions {
    QString game;                             // Lbl_Game
    std::array<QString, kOpenFrames> first;   // LabelFS
    std::array<QString, kOpenFrames> second;  // LabelSS
    std::array<QString, kTenthCells> tenth;   // Lbl_10
    std::array<QString, kHitCells> hit;       // Label50
    std::array<QString, kFrames> frameScore;  // Lbl_FScr
    QString total;                            // Lbl_TScr
};

// Everything the sheet window shows as text.
struct SheetDisplay {
    RowCaptions entry;
    RowCaptions history;
    QString year;     // Label8
    QString month;    // Label87
    QString day;      // Label88
    QString center;   // Label89
    QString remarks;  // Text1

    // The captions of a freshly built window.
    static SheetDisplay designCaptions();
};

// What a row shows of game cell `cell` (0..20): the glyph, except that the
// second cell of a strike frame in frames 1..9 shows a blank (it takes no
// ball) and a cell that holds only blanks shows open.
QString throwCaption(const SheetGame& game, int cell);
// What a row shows of hit cell i: the glyph, or open when it holds only blanks.
QString hitCaption(const SheetGame& game, int i);
// The throw and hit captions of a row for game `game`.
void showGlyphs(const SheetGame& game, RowCaptions& row);

// A drawing occasion of the pin boxes, in the order the sheet meets them.
struct PinBoxEvent {
    enum Kind { SheetOpened, GameShown, GameRedisplayed, TenthSecondBallEntered, TenthMarkEntered };
    Kind kind;
    int game = 0;
    bool operator==(const PinBoxEvent&) const = default;
};
using PinBoxEvents = std::vector<PinBoxEvent>;

// The plain form: the digits alone ("5").
QString plainForm(int n);
// A game number as the row's number label shows it after navigation: a blank
// and the signed form, cut to the last two characters (" 5", "12").
QString gameNumberCaption(int g);

}  // namespace sheet
