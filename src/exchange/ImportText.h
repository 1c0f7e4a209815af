#pragma once

#include <QString>

#include "exchange/Import.h"

namespace exchange {

// The import's words for the bowler: the window's captions and messages, and
// how an entry and a whole list read.
namespace importtext {
inline const QString kCaption = QStringLiteral("データ取り込み");
inline const QString kPickTitle = QStringLiteral("取り込むファイルの選択");
inline const QString kReading = QStringLiteral("ファイルを読み込んでいます…");
inline const QString kCancel = QStringLiteral("ｷｬﾝｾﾙ");
inline const QString kAdded = QStringLiteral("追加");
inline const QString kSkipped = QStringLiteral("登録済み（取り込まない）");
inline const QString kRefused = QStringLiteral("取り込めません");
inline const QString kNothingWritten =
    QStringLiteral("取り込めないデータがあるため、データファイルには何も書き込みません。");
inline const QString kNothingToAdd = QStringLiteral("追加するデータはありません。");
inline const QString kWritesOnOk = QStringLiteral("OKでデータファイルに書き込みます。");
inline const QString kLostFile = QStringLiteral(
    "データファイルがありません。バックアップファイルがあります。\r\n"
    "「データファイル復元」で復元してから取り込んでください。");
inline const QString kChangedSincePlan = QStringLiteral(
    "一覧を作成した後にデータファイルが変更されたため、書き込みませんでした。\r\n"
    "一覧を作り直します。");
// "取り込み先: PATH"
QString target(const QString& path);
// "追加 N 件、登録済み M 件、取り込めないもの K 件"
QString counts(int added, int skipped, int refused);
// Why an input cannot come in, in the bowler's words.
QString refusal(const importing::Refusal& why);
// What becomes of an input entry: "追加", "登録済み（取り込まない）" or
// "取り込めません: " and the reason.
QString outcome(const importing::Outcome& o);
// The list's summary: the counts, and on a second line what OK does (nothing
// when anything is refused or nothing is to be added).
QString summary(const importing::Plan& plan);
// The notice after OK: what was added and skipped, and the file written.
QString finished(const importing::Plan& plan);
}  // namespace importtext

}  // namespace exchange
