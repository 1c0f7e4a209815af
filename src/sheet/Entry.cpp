/*
 * Puts typed or double-clicked marks into the next fitting cell of the current game and takes the
 * last ball out again. The search methods find the first open cell for a mark's class, and drop
 * routes the mark to the Enter method for that cell kind. Each Enter method checks the mark
 * against the rack through the ball decoders and fitsRest and writes it or the blank glyph. It
 * then calls finish to settle and rescore the game, refresh row_ and note the change in
 * pendingChanges_. type saves the game, row and pending changes and restores them when the cell
 * did not end up holding the mark; doubleClick keeps whatever was written.
 */
#include "sheet/Entry.h"

#include "sheet/Marks.h"
#include "sheet/PinBox.h"
#include "sheet/Scoring.h"
#include "sheet/SheetRebuild.h"

namespace sheet {

namespace {

// Openness is read from the row's captions, not from the game: a cell is open only when its
// caption is an empty string.
bool isOpen(const QString& caption) {
    return caption.isEmpty();
}

// The tenth frame's cells are searched in order; when all are filled the result is nullopt.
std::optional<EntryCell> firstOpenTenth(const RowCaptions& row) {
    for (int j = 0; j < kTenthCells; ++j) {
        if (isOpen(row.tenth[static_cast<size_t>(j)])) return EntryCell{CellKind::Tenth, j};
    }
    return std::nullopt;
}

// A hit cell takes the hit-position glyphs and the ideographic blank; EnterHitPosition clears the
// cell for anything else.
bool isHitEntry(const QString& mark) {
    return isHitPositionGlyph(mark) || mark == glyph::kIdeographicBlank;
}

}  // namespace

MarkClass markClassOf(const QString& mark) {
    // Only single-character marks are classed, so a two-character text such as "10" is None and is
    // put nowhere.
    if (mark.size() != 1) return MarkClass::None;
    const QChar c = mark[0];
    if ((c >= u'1' && c <= u'9') || mark == glyph::kFoul) return MarkClass::AnyBall;
    if (mark == glyph::kStrike || isSplitGlyph(mark) || mark == glyph::kGutter) {
        return MarkClass::FirstOnly;
    }
    if (mark == glyph::kSpare || mark == glyph::kMiss) return MarkClass::SecondOnly;
    if (isHitPositionGlyph(mark)) return MarkClass::HitPosition;
    return MarkClass::None;
}

void showScores(const SheetGame& game, RowCaptions& row) {
    for (size_t k = 0; k < kFrames; ++k) row.frameScore[k] = formatFrameScore(game.frameScore[k]);
    row.total = formatSeriesTotal(game.seriesTotal);
}

std::optional<EntryCell> SheetEntry::NextOpenCell() const {
    // Frames are searched in order, and within a frame an open first ball comes before an open
    // second, so a frame with both open yields its first ball.
    for (int k = 0; k < kOpenFrames; ++k) {
        const auto i = static_cast<size_t>(k);
        if (isOpen(row_.first[i]) || isOpen(row_.second[i])) {
            return EntryCell{isOpen(row_.first[i]) ? CellKind::First : CellKind::Second, k};
        }
    }
    return firstOpenTenth(row_);
}

std::optional<EntryCell> SheetEntry::nextTypedBall() const {
    const std::optional<EntryCell> cell = NextOpenCell();
    // A third tenth-frame ball exists only after a strike on the first ball, or after a strike or
    // spare on the second.
    const bool thirdBall = row_.tenth[0] == glyph::kStrike || row_.tenth[1] == glyph::kStrike ||
                           row_.tenth[1] == glyph::kSpare;
    // Example: tenth captions 7 and 2 with the third cell open give nullopt, so the game takes no
    // more typed balls.
    if (cell && cell->kind == CellKind::Tenth && cell->index == 2 && !thirdBall)
        return std::nullopt;
    return cell;
}

std::optional<EntryCell> SheetEntry::nextOpenFirstBall() const {
    // Unlike NextOpenCell, this search passes over open second cells, so a first-only mark goes to
    // the first frame whose first ball is open, else to the tenth frame.
    for (int k = 0; k < kOpenFrames; ++k) {
        if (isOpen(row_.first[static_cast<size_t>(k)])) return EntryCell{CellKind::First, k};
    }
    return firstOpenTenth(row_);
}

std::optional<EntryCell> SheetEntry::nextOpenSecondBall() const {
    for (int k = 0; k < kOpenFrames; ++k) {
        if (isOpen(row_.second[static_cast<size_t>(k)])) return EntryCell{CellKind::Second, k};
    }
    return firstOpenTenth(row_);
}

int SheetEntry::NextOpenHitCell() const {
    // The tenth frame's second and third balls have a hit position only when
    // they meet a full rack; until then their cells stay open and are passed.
    const bool secondAtFullRack = row_.tenth[0] == glyph::kStrike;
    const bool thirdAtFullRack = row_.tenth[1] == glyph::kStrike || row_.tenth[1] == glyph::kSpare;
    for (int i = 0; i < kHitCells; ++i) {
        // Hit cell 10 belongs to the tenth frame's second ball and 11 to its third, as
        // hitCellOfBall maps them; while they are passed, a later open cell or kHitCells is
        // returned.
        if ((i == 10 && !secondAtFullRack) || (i == 11 && !thirdAtFullRack)) continue;
        if (isOpen(row_.hit[static_cast<size_t>(i)])) return i;
    }
    // kHitCells means no hit cell is open.
    return kHitCells;
}

std::optional<EntryCell> SheetEntry::doubleClick(const QString& mark, PinBoxEffect* effect) {
    std::optional<EntryCell> cell;
    switch (markClassOf(mark)) {
        case MarkClass::AnyBall:
            cell = NextOpenCell();
            break;
        case MarkClass::FirstOnly:
            cell = nextOpenFirstBall();
            break;
        case MarkClass::SecondOnly:
            cell = nextOpenSecondBall();
            break;
        case MarkClass::HitPosition: {
            const int i = NextOpenHitCell();
            if (i < kHitCells) cell = EntryCell{CellKind::Hit, i};
            break;
        }
        case MarkClass::None:
            break;
    }
    // When no cell fits, nothing is written and the effect is None; a cell that was found is
    // written even if its Enter method blanks the mark.
    const PinBoxEffect e = cell ? drop(*cell, mark) : PinBoxEffect::None;
    if (effect) *effect = e;
    return cell;
}

std::optional<EntryCell> SheetEntry::type(const QString& mark, PinBoxEffect* effect,
                                          bool* refused) {
    if (effect) *effect = PinBoxEffect::None;
    if (refused) *refused = false;
    std::optional<EntryCell> cell;
    const MarkClass kind = markClassOf(mark);
    // Any other classed mark takes the next open ball cell, whatever its class, so it is tried
    // wherever the next ball is due and the Enter method decides whether it fits.
    if (kind == MarkClass::HitPosition) {
        const int i = NextOpenHitCell();
        if (i < kHitCells) cell = EntryCell{CellKind::Hit, i};
    } else if (kind != MarkClass::None) {
        cell = NextOpenCell();
    }
    if (!cell) return std::nullopt;
    const SheetGame game0 = game();
    const RowCaptions row0 = row_;
    const base::PendingChanges pending0 = pendingChanges_;
    const PinBoxEffect e = drop(*cell, mark);
    // The Enter methods blank or skip a mark that does not fit, so a cell not holding it after the
    // drop means the mark was refused.
    if (!cellHolds(game(), *cell, mark)) {
        // Refused: the game, its row and the sheet's state stay as they were.
        game() = game0;
        row_ = row0;
        pendingChanges_ = pending0;
        if (refused) *refused = true;
        // A refused mark still returns its cell, with *refused set and the effect left None.
        return cell;
    }
    if (effect) *effect = e;
    return cell;
}

// Only tenth-frame entries report a pin box effect; the other kinds give None.
PinBoxEffect SheetEntry::drop(EntryCell cell, const QString& mark) {
    switch (cell.kind) {
        case CellKind::First:
            EnterFirstBall(cell.index, mark);
            break;
        case CellKind::Second:
            EnterSecondBall(cell.index, mark);
            break;
        case CellKind::Tenth:
            return EnterTenthFrame(cell.index, mark);
        case CellKind::Hit:
            EnterHitPosition(cell.index, mark);
            break;
    }
    return PinBoxEffect::None;
}

bool sameGlyphs(const SheetGame& a, const SheetGame& b) {
    const auto same = [](const QString& x, const QString& y) {
        // Cells that are empty or hold only spaces compare equal, so a blank written over an empty
        // cell counts as no change.
        return x.trimmed().isEmpty() ? y.trimmed().isEmpty() : x == y;
    };
    for (size_t c = 0; c < kThrowCells; ++c) {
        if (!same(a.MarkCell[c], b.MarkCell[c])) return false;
    }
    for (size_t i = 0; i < kHitCells; ++i) {
        if (!same(a.HitCell[i], b.HitCell[i])) return false;
    }
    return true;
}

namespace {
// A mark as the ball of a rack left by a first ball of `first` pins: a spare
// takes the rest, a count must leave at least one pin.
bool fitsRest(const MarkDecoding& d, int first) {
    if (!d.markValid) return false;
    // Example: after a first ball of 7, a count of 2 fits (9 pins) but 3 does not, because
    // clearing all 10 must be the spare; a spare fits after any first ball except one of 10 pins.
    return d.markPins == kSparePending ? first != 10 : first + d.markPins <= 9;
}
}  // namespace

void SheetEntry::setThrow(int cell, const QString& mark, bool valid) {
    // A mark that does not fit is replaced by the blank glyph, which overwrites whatever the cell
    // held.
    game().MarkCell[static_cast<size_t>(cell)] = valid ? mark : glyph::kBlank;
}

int SheetEntry::firstBallPins(int cell) {
    // These are the cell's pins as decoded for a first ball; for cell 19 after a tenth strike,
    // that is the ball thrown at the fresh rack.
    return DecodeFirstBall(game().MarkCell[static_cast<size_t>(cell)]).markPins;
}

void SheetEntry::finish(const SheetGame& before) {
    // The order matters: the game is settled before its glyphs are shown and scored before its
    // scores are shown, and pending changes are marked only when some glyph really differs.
    settleGame(game());
    showGlyphs(game(), row_);
    ScoreGame(sheet_, sheet_.currentGame);
    showScores(game(), row_);
    if (!sameGlyphs(before, game())) pendingChanges_ = withSheetEntries(pendingChanges_);
}

void SheetEntry::EnterFirstBall(int k, const QString& mark) {
    const SheetGame before = game();
    setThrow(2 * k, mark, DecodeFirstBall(mark).markValid);
    finish(before);
}

void SheetEntry::EnterSecondBall(int k, const QString& mark) {
    const SheetGame before = game();
    // A strike frame's second cell takes no ball: it keeps its blank.
    if (game().MarkCell[static_cast<size_t>(2 * k)] != glyph::kStrike) {
        setThrow(2 * k + 1, mark, fitsRest(DecodeSecondBall(mark), firstBallPins(2 * k)));
    }
    finish(before);
}

PinBoxEffect SheetEntry::EnterTenthFrame(int j, const QString& mark) {
    const SheetGame before = game();
    PinBoxEffect effect = PinBoxEffect::TenthMarkEntered;
    const QString& first = game().MarkCell[18];
    const QString& second = game().MarkCell[19];
    if (j == 0) {
        setThrow(18, mark, DecodeFirstBall(mark).markValid);
    } else if (j == 1 && first == glyph::kStrike) {
        // A fresh rack after the strike.
        const bool valid = DecodeFirstBall(mark).markValid;
        setThrow(19, mark, valid);
        if (valid) effect = PinBoxEffect::TenthSecondBallEntered;
    } else if (j == 1) {
        // The rest of the first rack; a mark that is no ball there changes
        // nothing, a count that would clear the rack must be the spare.
        const MarkDecoding d = DecodeSecondBall(mark);
        if (d.markValid) {
            const bool valid = fitsRest(d, firstBallPins(18));
            setThrow(19, mark, valid);
            if (valid) effect = PinBoxEffect::TenthSecondBallEntered;
        }
    } else if (second == glyph::kStrike || second == glyph::kSpare) {
        // A third ball after a second-ball strike or spare meets a full rack and is judged as a
        // first ball.
        setThrow(20, mark, DecodeFirstBall(mark).markValid);
    } else if (first == glyph::kStrike) {
        // After a strike and an open second ball, the third ball takes the rest of that rack: with
        // 6 on the second ball, a count of 3 fits and 4 must be the spare.
        setThrow(20, mark, fitsRest(DecodeSecondBall(mark), firstBallPins(19)));
    } else {
        // An open tenth frame has no third ball.
        setThrow(20, mark, false);
    }
    finish(before);
    // A spare that was lost is reported only when this call entered no valid second ball; for
    // example, a count that does not fit blanks the spare's cell and gives TenthSpareRemoved.
    if (effect != PinBoxEffect::TenthSecondBallEntered && tenthFrameSpare(before) &&
        !tenthFrameSpare(game())) {
        effect = PinBoxEffect::TenthSpareRemoved;
    }
    return effect;
}

void SheetEntry::EnterHitPosition(int i, const QString& mark) {
    const SheetGame before = game();
    game().HitCell.at(static_cast<size_t>(i)) = isHitEntry(mark) ? mark : QString();
    finish(before);
}

int throwCellOf(EntryCell cell) {
    switch (cell.kind) {
        case CellKind::First:
            return 2 * cell.index;
        case CellKind::Second:
            return 2 * cell.index + 1;
        case CellKind::Tenth:
            return 18 + cell.index;
        case CellKind::Hit:
            break;
    }
    return -1;
}

bool cellHolds(const SheetGame& game, EntryCell cell, const QString& mark) {
    // Hit cells are compared in the hit array; ball cells are found through throwCellOf.
    if (cell.kind == CellKind::Hit) return game.HitCell.at(static_cast<size_t>(cell.index)) == mark;
    return game.MarkCell.at(static_cast<size_t>(throwCellOf(cell))) == mark;
}

namespace {
bool holdsMark(const QString& cell) {
    return !cell.trimmed().isEmpty();
}
}  // namespace

int lastWrittenThrow(const SheetGame& game) {
    // The search runs from the last cell down, cells of spaces count as unwritten, and -1 means no
    // ball is written.
    for (int c = kThrowCells - 1; c >= 0; --c) {
        if (holdsMark(game.MarkCell[static_cast<size_t>(c)])) return c;
    }
    return -1;
}

int lastWrittenHit(const SheetGame& game) {
    for (int i = kHitCells - 1; i >= 0; --i) {
        if (holdsMark(game.HitCell[static_cast<size_t>(i)])) return i;
    }
    return -1;
}

int hitCellOfBall(const SheetGame& game, int cell) {
    // Example: cell 6, the first ball of frame index 3, has hit cell 3 and cell 7 has none; cell
    // 19 has hit cell 10 only after a tenth strike, and cell 20 has hit cell 11 only after a
    // second-ball strike or spare.
    if (cell < 18) return cell % 2 == 0 ? cell / 2 : -1;
    if (cell == 18) return 9;
    if (cell == 19) return game.MarkCell[18] == glyph::kStrike ? 10 : -1;
    const QString& second = game.MarkCell[19];
    return second == glyph::kStrike || second == glyph::kSpare ? 11 : -1;
}

std::optional<EntryCell> SheetEntry::eraseLastThrow(PinBoxEffect* effect) {
    if (effect) *effect = PinBoxEffect::None;
    const SheetGame before = game();
    const int c = lastWrittenThrow(before);
    if (c < 0) return std::nullopt;
    const int hit = hitCellOfBall(before, c);
    // The ball's hit position is cleared only when it is the last hit written; otherwise it is
    // kept.
    if (hit >= 0 && lastWrittenHit(before) == hit) game().HitCell[static_cast<size_t>(hit)].clear();
    game().MarkCell[static_cast<size_t>(c)].clear();
    // A strike's second cell held the blank of no ball; it is open again.
    if (c < 18 && c % 2 == 0) game().MarkCell[static_cast<size_t>(c + 1)].clear();
    finish(before);
    // Frames before the tenth report no effect; cell c maps back to the first or second ball of
    // frame c / 2.
    if (c < 18) return EntryCell{c % 2 == 0 ? CellKind::First : CellKind::Second, c / 2};
    // Only tenth-frame erases report an effect: TenthSpareRemoved when the erase took the spare
    // away, otherwise TenthMarkEntered.
    if (effect) {
        *effect = tenthFrameSpare(before) && !tenthFrameSpare(game())
                      ? PinBoxEffect::TenthSpareRemoved
                      : PinBoxEffect::TenthMarkEntered;
    }
    return EntryCell{CellKind::Tenth, c - 18};
}

}  // namespace sheet
