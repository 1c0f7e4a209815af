/*
 * Drives the sheet's display around entry: loading the window, stepping between games and
 * rebuilding the rows from the model. The entry row shows the game being worked on, and the
 * history row the one shown before it. ShowSheetGame moves the entry captions to history before
 * drawing a game, and RedisplaySheet repeats that step game by game. Pin-box events are appended
 * in the order the rows change.
 */
#include "sheet/Navigation.h"

#include <algorithm>

#include "base/Placement.h"
#include "sheet/Entry.h"
#include "sheet/Scoring.h"
#include "sheet/SheetRebuild.h"

namespace sheet {

bool hasEntries(const SheetGame& game) {
    // An empty string is an open cell; a blank " " still counts as an entry.
    const auto notEmpty = [](const QString& s) { return !s.isEmpty(); };
    return std::any_of(game.MarkCell.begin(), game.MarkCell.end(), notEmpty) ||
           std::any_of(game.HitCell.begin(), game.HitCell.end(), notEmpty);
}

void SheetNavigation::showHeader() {
    display_.year = base::signedForm(sheet_.SheetDate.year);
    display_.month = base::signedForm(sheet_.SheetDate.month);
    display_.day = base::signedForm(sheet_.SheetDate.day);
    display_.center = sheet_.sheetCenter;
}

void SheetNavigation::load(const QDate& today, const QString& defaultCenter, PinBoxEvents& events) {
    sheet_.highestGame = 1;
    // A resumeGame of 0 means no game was recorded, so game 1 opens.
    sheet_.currentGame = sheet_.resumeGame != 0 ? sheet_.resumeGame : 1;
    display_.entry.game = QStringLiteral("1");
    SheetDateValue& date = sheet_.SheetDate;
    if (date.year == 0) date.year = today.year();
    if (date.month == 0) date.month = today.month();
    if (date.day == 0) date.day = static_cast<int16_t>(today.day());
    if (sheet_.sheetCenter.isEmpty()) sheet_.sheetCenter = defaultCenter;
    showHeader();
    // The remarks typed before the window was last closed stay in view, also
    // on a sheet that holds no marks yet.
    display_.remarks = sheet_.sheetRemarks;
    // Comes before the GameRedisplayed and GameShown events of RedisplaySheet below.
    events.push_back({PinBoxEvent::SheetOpened, sheet_.currentGame});
    // Games entered before the window was last closed are shown again, also
    // when no navigation has happened yet.
    if (sheet_.resumeGame != 0 || hasEntries(sheet_.game(sheet_.currentGame))) {
        RedisplaySheet(events);
    }
}

void SheetNavigation::showGameInRow(int g, RowCaptions& row) const {
    const SheetGame& game = sheet_.game(g);
    // The stored frame scores are shown as they are; nothing is rescored here and the total is
    // left alone.
    showGlyphs(game, row);
    for (size_t k = 0; k < kFrames; ++k) row.frameScore[k] = plainForm(game.frameScore[k]);
}

void SheetNavigation::ShowSheetGame(int g, PinBoxEvents& events) {
    RowCaptions& entry = display_.entry;
    RowCaptions& history = display_.history;
    // The entry captions move to the history row before showGameInRow overwrites them; in the
    // other order both rows would show game g.
    history.game = entry.game;
    entry.game = gameNumberCaption(g);
    history.total = entry.total;
    history.hit = entry.hit;
    history.first = entry.first;
    history.second = entry.second;
    history.tenth = entry.tenth;
    history.frameScore = entry.frameScore;
    showGameInRow(g, entry);
    ScoreGame(sheet_, g);
    showScores(sheet_.game(g), entry);
    events.push_back({PinBoxEvent::GameShown, g});
    // Compares currentGame, not g, so showing game 1 from Sheet_Clear still raises highestGame to
    // a higher currentGame.
    if (sheet_.currentGame > sheet_.highestGame) {
        sheet_.highestGame = static_cast<int16_t>(sheet_.currentGame);
    }
}

bool SheetNavigation::ShowNextGame(PinBoxEvents& events) {
    if (sheet_.currentGame >= kMaxSheetGames) return false;
    ++sheet_.currentGame;
    sheet_.resumeGame = static_cast<int16_t>(sheet_.currentGame);
    ShowSheetGame(sheet_.currentGame, events);
    return true;
}

void SheetNavigation::ShowPreviousGame(PinBoxEvents& events) {
    if (sheet_.currentGame > 1) {
        const int g = --sheet_.currentGame;
        sheet_.resumeGame = static_cast<int16_t>(g);
        // Going back, the history row is drawn from game g - 1's stored glyphs, scores and total
        // rather than copied from the entry row.
        display_.history.game = gameNumberCaption(g - 1);
        display_.entry.game = gameNumberCaption(g);
        display_.history.total = plainForm(sheet_.game(g - 1).seriesTotal);
        showGameInRow(g - 1, display_.history);
        showGameInRow(g, display_.entry);
        ScoreGame(sheet_, g);
        showScores(sheet_.game(g), display_.entry);
    }
    // Pushed even on game 1, where nothing else changes.
    events.push_back({PinBoxEvent::GameShown, sheet_.currentGame});
}

void SheetNavigation::Sheet_Clear(PinBoxEvents& events) {
    sheet_.clearEnteredGames();
    display_.remarks.clear();
    // ShowSheetGame copies the old entry row into history, so the history captions are reset only
    // after it.
    ShowSheetGame(1, events);
    RowCaptions& history = display_.history;
    history.game = QStringLiteral("0");
    history.total = QStringLiteral("0");
    history.hit.fill(QString());
    history.first.fill(QString());
    history.second.fill(QString());
    history.tenth.fill(QString());
    history.frameScore.fill(QStringLiteral("0"));
}

void SheetNavigation::RedisplaySheet(PinBoxEvents& events) {
    display_.year = plainForm(sheet_.SheetDate.year);
    display_.month = plainForm(sheet_.SheetDate.month);
    display_.day = plainForm(sheet_.SheetDate.day);
    display_.center = sheet_.sheetCenter;
    display_.remarks = sheet_.sheetRemarks;
    RowCaptions& row = display_.entry;
    // Clamped to 1..kMaxSheetGames, so a currentGame of 0 still redisplays game 1.
    const int last = std::clamp(sheet_.currentGame, 1, kMaxSheetGames);
    for (int g = 1; g <= last; ++g) {
        SheetGame& game = sheet_.game(g);
        row.game = plainForm(g);
        // The pin counts from the glyphs, and the cells as the glyphs show
        // them: a blank left by a refused or cleared mark shows open.
        rebuildPinCounts(game);
        showGlyphs(game, row);
        events.push_back({PinBoxEvent::GameRedisplayed, g});
        ScoreGame(sheet_, g);
        showScores(game, row);
        // Each pass draws game g in the entry row and then pushes it into history. With
        // currentGame 3 the loop ends with game 2 in history and game 3 in entry. ShowSheetGame
        // rescores g + 1 before the next pass rescores it again.
        if (g < last) ShowSheetGame(g + 1, events);
    }
    sheet_.currentGame = last;
    sheet_.resumeGame = static_cast<int16_t>(last);
}

SheetPlacement sheetPlacement(bool mainWindowMaximised, int screenWidth, int screenHeight,
                              int initialClientWidth, int initialClientHeight) {
    SheetPlacement p;
    // When the main window is not maximised, the defaults are returned: the sheet stays maximised
    // with zero bounds.
    if (!mainWindowMaximised) return p;
    // The same place the main window gives the sheet when it is maximised.
    const base::placement::TwipsRect r = base::placement::centredScreenPlacement(
        base::placement::kSheetWidthFactor, initialClientWidth, initialClientHeight, screenWidth,
        screenHeight);
    p.maximised = false;
    p.left = r.left;
    p.top = r.top;
    p.width = r.width;
    p.height = r.height;
    return p;
}

}  // namespace sheet
