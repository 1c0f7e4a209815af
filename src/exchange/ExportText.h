#pragma once

#include <QString>

namespace exchange {

// The export's words for the bowler.
namespace exporttext {
inline const QString kCaption = QStringLiteral("データ書き出し");
inline const QString kPickTitle = QStringLiteral("書き出すファイルの指定");
inline const QString kNoResultsFile = QStringLiteral(
    "書き出す成績データがありません。\r\n"
    "スコアシートの「成績データ登録」か「データ取り込み…」で成績を登録してください。");
// "N 件の成績を書き出しました。" and the file; with a warning, the step after
// the save that failed.
QString done(int entries, const QString& path, const QString& warning = {});
// The endings a file may be written with, for a name that has none of them.
QString noFormat(const QString& path);
// "書き出せませんでした。" with the file and the reason.
QString failed(const QString& path, const QString& reason);
}  // namespace exporttext

}  // namespace exchange
