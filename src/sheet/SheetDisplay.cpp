/*
 * Builds the text the sheet window shows. This covers the captions of a fresh window, the game
 * number labels, and a row's throw and hit captions taken from a game's glyph cells. In those
 * captions, cells that hold only blanks show as open, and a strike's unused second cell shows a
 * blank.
 */
#include "sheet/SheetDisplay.h"

#include "sheet/Marks.h"

namespace sheet {

SheetDisplay SheetDisplay::designCaptions() {
    SheetDisplay d;
    d.entry.game = QStringLiteral("1");
    d.entry.frameScore.fill(QStringLiteral("  0"));
    d.entry.total = QStringLiteral("     0");
    d.history.game = QStringLiteral("0");
    d.history.frameScore.fill(QStringLiteral("0"));
    d.history.total = QStringLiteral("0");
    d.center = QStringLiteral("Empty");
    return d;
}

QString plainForm(int n) {
    return QString::number(n);
}
QString gameNumberCaption(int g) {
    return (u' ' + base::signedForm(g)).right(2);
}

namespace {
QString shownGlyph(const QString& cell) {
    // Any text made only of whitespace counts as open here.
    return cell.trimmed().isEmpty() ? QString() : cell;
}
}  // namespace

QString throwCaption(const SheetGame& game, int cell) {
    const auto c = static_cast<size_t>(cell);
    // Only odd cells before 18 are second balls of frames 1..9; a tenth-frame cell after a strike
    // keeps its own glyph.
    if (cell < 18 && cell % 2 == 1 && game.MarkCell[c - 1] == glyph::kStrike) return glyph::kBlank;
    return shownGlyph(game.MarkCell[c]);
}

QString hitCaption(const SheetGame& game, int i) {
    return shownGlyph(game.HitCell[static_cast<size_t>(i)]);
}

void showGlyphs(const SheetGame& game, RowCaptions& row) {
    for (int k = 0; k < kOpenFrames; ++k) {
        row.first[static_cast<size_t>(k)] = throwCaption(game, 2 * k);
        row.second[static_cast<size_t>(k)] = throwCaption(game, 2 * k + 1);
    }
    for (int j = 0; j < kTenthCells; ++j)
        row.tenth[static_cast<size_t>(j)] = throwCaption(game, 18 + j);
    for (int i = 0; i < kHitCells; ++i) row.hit[static_cast<size_t>(i)] = hitCaption(game, i);
}

}  // namespace sheet
