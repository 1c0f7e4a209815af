/*
 * Sheet-wide helpers used around registration. They build the last-game question, copy each game's
 * final total into SheetGameTotals, and list the started games whose tenth frame is incomplete.
 */
#include "sheet/SheetTotals.h"

#include <algorithm>

#include "base/Numbers.h"
#include "sheet/Marks.h"
#include "sheet/SheetModel.h"

namespace sheet {

QString registrationLastGameQuestion(int currentGame) {
    return QStringLiteral("スコアシートの最後のゲーム番号は") + base::signedForm(currentGame) +
           QStringLiteral("ですか？　\r\n") +
           QStringLiteral("もし違う場合は最後のゲームを表示した状態にしてください。\r\n") +
           QStringLiteral("このままデータ登録を行いますか　？");
}

void fillSheetGameTotals(SheetModel& sheet) {
    // Capped at 40 games. A current game below 1 copies nothing.
    const int games = std::min(sheet.currentGame, kMaxSheetGames);
    for (int i = 0; i < games; ++i)
        sheet.SheetGameTotals[static_cast<size_t>(i)] = sheet.game(i + 1).frameScore[9];
}

namespace {

bool thrown(const QString& cell) {
    return !cell.trimmed().isEmpty();
}

bool finished(const SheetGame& game) {
    const auto& cells = game.MarkCell;
    if (!thrown(cells[18]) || !thrown(cells[19])) return false;
    const bool bonusBall = cells[18] == glyph::kStrike || cells[19] == glyph::kSpare;
    // The third cell is required only when a strike in cell 18 or a spare in cell 19 earns it.
    return !bonusBall || thrown(cells[20]);
}

}  // namespace

QList<int> unfinishedGames(const SheetModel& sheet) {
    QList<int> games;
    const int last = std::min(sheet.currentGame, kMaxSheetGames);
    for (int g = 1; g <= last; ++g) {
        const SheetGame& game = sheet.game(g);
        // Only cells holding something other than whitespace count, so a game of open cells is not
        // listed.
        const bool started = std::any_of(game.MarkCell.begin(), game.MarkCell.end(), thrown);
        if (started && !finished(game)) games << g;
    }
    return games;
}

}  // namespace sheet
