/*
 * Words import results in Japanese for a window: the target path, the count for each action, each
 * outcome, each refusal, and a summary whose second line tells from the plan whether anything will
 * be written.
 */
#include "results/ImportText.h"

namespace results {

QString importtext::target(const QString& path) {
    return QStringLiteral("取り込み先: ") + path;
}

QString importtext::counts(int added, int skipped, int refused) {
    return QStringLiteral("追加 %1 件、登録済み %2 件、取り込めないもの %3 件")
        .arg(added)
        .arg(skipped)
        .arg(refused);
}

// Worded from the kind and its values instead of Refusal::reason(); TooLarge takes the not-a-sheet
// text without the byte limit, and TooManyGames and TooManyScores share one text giving the count
// and kMaxEntryGames.
QString importtext::refusal(const importing::Refusal& why) {
    using importing::RefusalKind;
    switch (why.kind) {
        case RefusalKind::None:
            break;
        case RefusalKind::Unreadable:
            return QStringLiteral("ファイルを読み込めません");
        case RefusalKind::TooLarge:
            return QStringLiteral("スコアシートファイルではありません");
        case RefusalKind::NotASheet:
            // A line is named only when number is positive; 0 stands for the whole file.
            return why.number > 0 ? QStringLiteral("スコアシートファイルではありません（%1 行目）")
                                        .arg(why.number)
                                  : QStringLiteral("スコアシートファイルではありません");
        case RefusalKind::NoGames:
            return QStringLiteral("ゲームがありません");
        case RefusalKind::TooManyGames:
        case RefusalKind::TooManyScores:
            return QStringLiteral("%1 ゲームあります（1 日 %2 ゲームまで）")
                .arg(why.number)
                .arg(kMaxEntryGames);
        case RefusalKind::NotADate:
            return QStringLiteral("日付ではありません（YYYY-MM-DD か YYYY/MM/DD）: \"%1\"")
                .arg(why.text);
        case RefusalKind::NoScores:
            return QStringLiteral("スコアがありません");
        case RefusalKind::BadScore:
            return QStringLiteral("%1 ゲーム目のスコアが 0～300 の数ではありません: \"%2\"")
                .arg(why.number)
                .arg(why.text);
        case RefusalKind::StoreFull:
            return QStringLiteral("データファイルがいっぱいです（%1 件まで）").arg(why.number);
    }
    return {};
}

QString importtext::outcome(const importing::Outcome& o) {
    switch (o.action) {
        case importing::Action::Added:
            return kAdded;
        case importing::Action::Skipped:
            return kSkipped;
        case importing::Action::Refused:
            break;
    }
    return kRefused + QStringLiteral(": ") + refusal(o.refusal);
}

// The second line follows the tally: any refusal gives kNothingWritten, since commitImport will
// not write such a plan; a plan with no work gives kNothingToAdd; any other plan gives
// kWritesOnOk.
QString importtext::summary(const importing::Plan& plan) {
    const importing::Tally counted = importing::tally(plan.outcomes);
    QString text = counts(counted.added, counted.skipped, counted.refused) + QLatin1Char('\n');
    if (counted.refused > 0)
        text += kNothingWritten;
    else if (!plan.hasWork())
        text += kNothingToAdd;
    else
        text += kWritesOnOk;
    return text;
}

}  // namespace results
