/*
 * Turns a sheet's games into the counters of a results entry. ComputeGameStatistics walks each
 * game on the sheet, tallying hit positions in countHits and mark outcomes in countMarks into one
 * GameStatistics. countMarks also passes every gutter or foul first ball to CountGutterFoulHit,
 * which tallies that ball's hit position separately. applyStatistics then takes those separate
 * tallies off the hit counts, and newSheetEntry joins the result to the sheet's date and game
 * totals.
 */
#include "results/Statistics.h"

#include <algorithm>

#include "sheet/Marks.h"

namespace results {

namespace {

bool isGutterOrFoul(const QString& cell) {
    return cell == sheet::glyph::kGutter || cell == sheet::glyph::kFoul;
}

// Counts every hit cell of the game, whatever ball it belongs to; the share of gutter or foul
// first balls is taken off later in applyStatistics.
void countHits(const sheet::SheetGame& game, GameStatistics& s) {
    for (const QString& hit : game.HitCell) {
        if (hit == sheet::glyph::kMissLeft || hit == sheet::glyph::kMissRight) {
            ++s.noHeadHits;
        } else if (hit == sheet::glyph::kPocket) {
            ++s.pocketHits;
        } else if (hit == sheet::glyph::kBrooklyn) {
            ++s.brooklynHits;
        } else if (hit == sheet::glyph::kCenter) {
            ++s.centerHits;
        }
    }
}

void countMarks(const sheet::SheetGame& game, GameStatistics& s) {
    for (int c = 0; c < sheet::kThrowCells; ++c) {
        const QString& cell = game.MarkCell[static_cast<size_t>(c)];
        if (cell == sheet::glyph::kStrike) {
            ++s.strikes;
        } else if (cell == sheet::glyph::kSpare) {
            ++s.spares;
        } else if (sheet::isSplitGlyph(cell)) {
            ++s.splits;
        }
        // Even mark cells are first balls, and hitCellOfBall finds the hit cell that goes with
        // them, e.g. mark cell 6 gives hit cell 3.
        if (c % 2 == 0) {
            if (isGutterOrFoul(cell)) {
                ++s.gutterFouls;
                CountGutterFoulHit(game, hitCellOfBall(c), s);
            }
        } else if (cell != sheet::glyph::kSpare && !cell.isEmpty() &&
                   cell != sheet::glyph::kBlank) {
            // A second ball that left pins; in the tenth frame only when the
            // first ball was not a strike.
            if (c <= 17 || game.MarkCell[18] != sheet::glyph::kStrike) ++s.openFrames;
        }
    }
}

}  // namespace

int hitCellOfBall(int cell) {
    // Worked: cell 7 gives 7 / 2 = 3, the same hit cell as cell 6; cell 19 gives 19 - 9 = 10.
    if (cell < 18) return cell / 2;
    return cell - 9;
}

GameStatistics ComputeGameStatistics(const sheet::SheetModel& sheet) {
    GameStatistics s;
    // Games are numbered from 1, and the cap at kMaxSheetGames keeps a larger currentGame from
    // reading past the sheet's games.
    const int last = std::min(sheet.currentGame, sheet::kMaxSheetGames);
    for (int g = 1; g <= last; ++g) {
        const sheet::SheetGame& game = sheet.game(g);
        countHits(game, s);
        countMarks(game, s);
    }
    return s;
}

void CountGutterFoulHit(const sheet::SheetGame& game, int hitCell, GameStatistics& stats) {
    // An out-of-range or empty hit cell adds nothing.
    if (hitCell < 0 || hitCell >= sheet::kHitCells) return;
    const QString& hit = game.HitCell[static_cast<size_t>(hitCell)];
    if (hit.isEmpty()) return;
    const QChar first = hit[0];
    if (first == u'[' || first == u']') {
        ++stats.noHeadOnGutterFoul;
    } else if (first == u'P') {
        ++stats.pocketOnGutterFoul;
    } else if (first == u'B') {
        ++stats.brooklynOnGutterFoul;
    } else if (first == u'C') {
        ++stats.centerOnGutterFoul;
    }
}

void applyStatistics(const GameStatistics& stats, ResultRecord& record) {
    record.strikeCount = stats.strikes;
    record.spareCount = stats.spares;
    record.splitCount = static_cast<int16_t>(stats.splits);
    record.openFrameCount = stats.openFrames;
    record.gutterFoulCount = stats.gutterFouls;
    // Example: 5 no-head hits, 2 of them on gutter or foul first balls, store 3; this counter and
    // splitCount are narrowed to int16_t.
    record.noHeadCount = static_cast<int16_t>(stats.noHeadHits - stats.noHeadOnGutterFoul);
    record.pocketCount = stats.pocketHits - stats.pocketOnGutterFoul;
    record.brooklynCount = stats.brooklynHits - stats.brooklynOnGutterFoul;
    record.centerCount = stats.centerHits - stats.centerOnGutterFoul;
}

std::optional<ResultRecord> newSheetEntry(const sheet::SheetModel& sheet) {
    if (sheet.currentGame < 0 || sheet.currentGame > kMaxEntryGames) return std::nullopt;
    ResultRecord r;
    r.year = sheet.SheetDate.year;
    r.month = sheet.SheetDate.month;
    r.day = sheet.SheetDate.day;
    r.gameCount = static_cast<int16_t>(sheet.currentGame);
    // Scores are 0-based, so scores[0] holds game 1's total; slots past currentGame keep their
    // zero.
    for (int g = 0; g < sheet.currentGame; ++g)
        r.scores[static_cast<size_t>(g)] = sheet.SheetGameTotals[static_cast<size_t>(g)];
    applyStatistics(ComputeGameStatistics(sheet), r);
    return r;
}

}  // namespace results
