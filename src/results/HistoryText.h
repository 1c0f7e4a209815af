#pragma once

#include <QString>

#include "results/ResultsHistory.h"

namespace results {

// The words of "以前の状態に戻す…" for the bowler.
namespace historytext {
inline const QString kMenuItem = QStringLiteral("以前の状態に戻す…");
inline const QString kCaption = QStringLiteral("以前の状態に戻す");
inline const QString kNote = QStringLiteral(
    "データファイルを書き換える前の状態です。戻す状態を選んで「OK」を押してください。\n"
    "今の状態も残るので、戻した後でまた元に戻せます。");
inline const QString kNone = QStringLiteral("戻せる以前の状態はまだありません。");
inline const QString kCancel = QStringLiteral("ｷｬﾝｾﾙ");
// "2026/12/13 21:09:56" (the time of the replace that kept it).
QString savedText(const history::Generation& generation);
// A row of the list: the time, the entries, the last entry's date, the games
// (or why the state cannot be read).
QStringList row(const history::GenerationSummary& summary);
// The notice after a restore.
QString restored(const history::Generation& generation);
}  // namespace historytext

}  // namespace results
