#include "sheet/SheetTotals.h"

#include <algorithm>

#include "base/Numbers.h"
#include "sheet/SheetModel.h"

QString RegistrationLastGameQuestion(int currentGame) {
    return QStringLiteral("スコアシートの最後のゲーム番号は") + signedForm(currentGame) +
           QStringLiteral("ですか？　\r\n") +
           QStringLiteral("もし違う場合は最後のゲームを表示した状態にしてください。\r\n") +
           QStringLiteral("このままデータ登録を行いますか　？");
}

void FillSheetGameTotals(SheetModel& sheet) {
    const int games = std::min(sheet.currentGame, kMaxSheetGames);
    for (int i = 0; i < games; ++i)
        sheet.SheetGameTotals[static_cast<size_t>(i)] = sheet.game(i + 1).frameScore[9];
}
