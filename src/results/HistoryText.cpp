/*
 * Builds the texts of the list of saved states of the data file: each row gives a state's save
 * time and its entry count, last date and games, or why the state cannot be read.
 */
#include "results/HistoryText.h"

#include <QStringList>

namespace results {

QString historytext::savedText(const history::Generation& generation) {
    return generation.saved.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QStringList historytext::row(const history::GenerationSummary& s) {
    // An unreadable state leaves the count and date cells empty and puts the problem in the last
    // cell, so every row keeps four cells.
    if (!s.readable)
        return {savedText(s.generation), QString(), QString(),
                QStringLiteral("読み込めません: ") + s.problem};
    return {savedText(s.generation), QStringLiteral("%1 件").arg(s.entries),
            s.lastDate.isSet ? japaneseDateText(s.lastDate) : QStringLiteral("-"),
            QStringLiteral("%1 ゲーム").arg(s.games)};
}

QString historytext::restored(const history::Generation& generation) {
    return QStringLiteral(
               "データファイルを %1 の状態に戻しました。\n"
               "戻す前の状態も残っています（「以前の状態に戻す…」の一番上）。")
        .arg(savedText(generation));
}

}  // namespace results
