#pragma once

#include <QList>
#include <QString>

namespace sheet {

struct SheetModel;

namespace registrationmsg {
inline const QString kAskSaveSheet = QStringLiteral("スコアデータファイルを作成しますか？");
}  // namespace registrationmsg

// The question asked before registering when a later game than the one in the
// entry row was reached: the game number with a blank for its sign and the
// lines joined by CR LF. OK and Cancel, no icon.
QString registrationLastGameQuestion(int currentGame);

// Fills SheetGameTotals: slot i takes the running total of the tenth frame
// of game i + 1, for games 1 to currentGame.
void fillSheetGameTotals(SheetModel& sheet);

// The games 1 to currentGame that have at least one ball but no complete
// tenth frame: its two balls, and a third after a strike or a spare there.
QList<int> unfinishedGames(const SheetModel& sheet);

}  // namespace sheet
