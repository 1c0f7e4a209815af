/*
 * Words the import's plans, counts and refusals as Japanese text for a window, from a plan's
 * outcomes and a refusal's kind and values. refusal() maps each RefusalKind to a sentence, and
 * outcome() adds that sentence after kRefused for a refused input. summary() and finished() tally
 * the plan's outcomes to say what a commit will do and what it did.
 */
#include "exchange/ImportText.h"

namespace exchange {

QString importtext::target(const QString& path) {
    return QStringLiteral("取り込み先: ") + path;
}

QString importtext::counts(int added, int skipped, int refused) {
    return QStringLiteral("追加 %1 件、登録済み %2 件、取り込めないもの %3 件")
        .arg(added)
        .arg(skipped)
        .arg(refused);
}

QString importtext::refusal(const importing::Refusal& why) {
    using importing::RefusalKind;
    switch (why.kind) {
        case RefusalKind::None:
            break;
        case RefusalKind::Unreadable:
            return QStringLiteral("ファイルを読み込めません");
        // A sheet file that is too large is worded like any other non-sheet, without its byte
        // limit.
        case RefusalKind::TooLarge:
            return QStringLiteral("スコアシートファイルではありません");
        case RefusalKind::NotASheet:
            return why.number > 0 ? QStringLiteral("スコアシートファイルではありません（%1 行目）")
                                        .arg(why.number)
                                  : QStringLiteral("スコアシートファイルではありません");
        case RefusalKind::NoGames:
            return QStringLiteral("ゲームがありません");
        case RefusalKind::TooManyGames:
        // A CSV line's scores and a sheet's games share one wording in games, measured against
        // results::kMaxEntryGames.
        case RefusalKind::TooManyScores:
            return QStringLiteral("%1 ゲームあります（1 日 %2 ゲームまで）")
                .arg(why.number)
                .arg(results::kMaxEntryGames);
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
        case RefusalKind::NotResultsData:
            return QStringLiteral("成績データファイルとして読めません（%1 行目）").arg(why.number);
        case RefusalKind::FileTooLarge:
            return QStringLiteral("ファイルが大きすぎます（%1 バイトまで）").arg(why.number);
        case RefusalKind::UnclosedQuote:
            return QStringLiteral("引用符（\"）が閉じられていません");
        case RefusalKind::BadValue:
            return QStringLiteral("%1 の値が %2～%3 の数ではありません: \"%4\"")
                .arg(why.name)
                .arg(why.low)
                .arg(why.high)
                .arg(why.text);
        case RefusalKind::ScoreBeyondGames:
            return QStringLiteral("%1 にスコアがありますが、ゲーム数は %2 です")
                .arg(why.name)
                .arg(why.number);
        case RefusalKind::ExtraFields:
            return QStringLiteral("項目が %1 個あります（見出しは %2 個）")
                .arg(why.number)
                .arg(why.high);
    }
    // None has no case of its own, so a refusal of kind None gives an empty string.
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
    // Only a refused outcome carries a reason; added and skipped give their fixed text alone.
    return kRefused + QStringLiteral(": ") + refusal(o.refusal);
}

QString importtext::summary(const importing::Plan& plan) {
    const importing::Tally counted = importing::tally(plan.outcomes);
    QString text = counts(counted.added, counted.skipped, counted.refused) + QLatin1Char('\n');
    // The order matters: any refusal means commitImport writes nothing even when entries were
    // added, and otherwise a plan without work writes nothing either.
    if (counted.refused > 0)
        text += kNothingWritten;
    else if (!plan.hasWork())
        text += kNothingToAdd;
    else
        text += kWritesOnOk;
    return text;
}

QString importtext::finished(const importing::Plan& plan) {
    const importing::Tally counted = importing::tally(plan.outcomes);
    // written is false both when nothing needed writing and when a commit stopped, so this text
    // shows in either case; for example 0 added and 3 skipped gives 登録済み 3 件.
    if (!plan.written)
        return QStringLiteral("追加するデータはありませんでした（登録済み %1 件）。")
            .arg(counted.skipped);
    return QStringLiteral(
               "データファイルに取り込みました。\n追加 %1 件、登録済み（取り込まない）%2 件\n%3")
        .arg(counted.added)
        .arg(counted.skipped)
        .arg(plan.path);
}

}  // namespace exchange
