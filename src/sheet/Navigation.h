#pragma once

#include <QDate>

#include "sheet/SheetDisplay.h"

namespace sheet {

// The life of the sheet around throw entry: its load, moving between games,
// clearing and rebuilding the display from the model. Each operation updates
// the model and the captions and appends the pin-box drawing occasions it
// meets to `events`, in order.
class SheetNavigation {
  public:
    SheetNavigation(SheetModel& sheet, SheetDisplay& display) : sheet_(sheet), display_(display) {}

    // The window's load: the game to show, the header (parts of the date that
    // are still 0 take today's value; an empty centre takes the default
    // centre) and, when the sheet holds games from an earlier showing, all of
    // them again.
    void load(const QDate& today, const QString& defaultCenter, PinBoxEvents& events);

    // Brings game g into the entry row; the entry row moves to the history row.
    void ShowSheetGame(int g, PinBoxEvents& events);
    // The next game; false (nothing changes) on the last game of the sheet.
    bool ShowNextGame(PinBoxEvents& events);
    // The game before; on game 1 only the pin boxes are drawn again.
    void ShowPreviousGame(PinBoxEvents& events);
    // Empties games 1 to `currentGame`, the remarks and the history row and
    // shows game 1. The date, the centre and later games are kept.
    void Sheet_Clear(PinBoxEvents& events);
    // Rebuilds the pin counts and the display of games 1 to `currentGame`
    // from their glyphs, ending with `currentGame` in the entry row.
    void RedisplaySheet(PinBoxEvents& events);

    // The date parts and the centre as the header shows them after an edit.
    void showHeader();

  private:
    void showGameInRow(int g, RowCaptions& row) const;

    SheetModel& sheet_;
    SheetDisplay& display_;
};

// True when game g holds any mark or hit position.
bool hasEntries(const SheetGame& game);

// Where the sheet's window goes when it opens, in twips.
struct SheetPlacement {
    bool maximised = true;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
SheetPlacement sheetPlacement(bool mainWindowMaximised, int screenWidth, int screenHeight,
                              int initialClientWidth, int initialClientHeight);

}  // namespace sheet
