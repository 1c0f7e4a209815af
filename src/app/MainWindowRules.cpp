/*
 * Builds the main window's questions and message texts as plain values. Each question carries its
 * text, its buttons, its icon and the button Enter presses. The quit and close questions begin
 * with one line per kind of unregistered work from notRegisteredLine, then add their own closing
 * line. Every text is put together from fixed strings, and callers only read the results.
 */
#include "app/MainWindowRules.h"

#include <QStringList>

#include "base/Numbers.h"
#include "results/Registration.h"
#include "sheet/SheetQuestions.h"

namespace app {

namespace mainrules {

namespace {

// The sheet line is used when sheet entries are pending. The grid line is used when grid edits are
// pending, and it also opens leavingGridQuestion.
const QString kSheetLine = QStringLiteral("入力されたデータの登録が行われていません。");
const QString kGridLine = QStringLiteral("編集したデータの登録が行われていません。");

// One line per kind of pending work, the sheet's first.
QString notRegisteredLine(base::PendingChanges pending) {
    QStringList lines;
    if (hasSheetEntries(pending)) lines << kSheetLine;
    if (hasGridEdits(pending)) lines << kGridLine;
    // The lines are joined by LF. With both kinds pending the text has two lines, the sheet's
    // first; with neither it is empty.
    return lines.join(u'\n');
}

}  // namespace

std::optional<Question> quitQuestion(base::PendingChanges pending) {
    // Nothing pending gives no question, so the caller quits without asking.
    if (pending == base::PendingChanges::Nothing) return std::nullopt;
    // Cancel is the default button, so pressing Enter with work pending does not quit.
    return Question{notRegisteredLine(pending) + u'\n' + QStringLiteral("終了しますか？"),
                    ui::Buttons::OkCancel, ui::Icon::Warning, ui::Answer::Cancel};
}

std::optional<Question> closeQuestion(base::PendingChanges pending) {
    if (pending == base::PendingChanges::Nothing) return std::nullopt;
    // This question has three answers and the quit question two; both default to Cancel.
    return Question{
        notRegisteredLine(pending) + u'\n' + QStringLiteral("登録してから終了しますか？"),
        ui::Buttons::YesNoCancel, ui::Icon::Warning, ui::Answer::Cancel};
}

Question leavingGridQuestion() {
    return {kGridLine + QStringLiteral("\n登録してから画面を切り替えますか？"),
            ui::Buttons::YesNoCancel, ui::Icon::Warning, ui::Answer::Cancel};
}

// The title of the grid's write-back question.
QString leavingGridTitle() {
    return results::registrationmsg::kConfirmWriteBackTitle;
}

Question sheetClearQuestion() {
    return {sheet::sheetmsg::kClearUnregistered, ui::Buttons::OkCancel, ui::Icon::Warning,
            ui::Answer::Cancel};
}

Question previewLastGameQuestion(int currentGame) {
    // These lines are joined by CRLF, unlike the other texts here, which use LF. Ok is the
    // default, so Enter goes on to the preview.
    return {QStringLiteral("スコアシートの最後のゲーム番号は") + base::signedForm(currentGame) +
                QStringLiteral("ですか？　\r\n") +
                QStringLiteral("もし違う場合は最後のゲームを表示した状態にしてください。\r\n") +
                QStringLiteral("このままプレビュー画面に切替えますか　？"),
            ui::Buttons::OkCancel, ui::Icon::None, ui::Answer::Ok};
}

Question gridRelayoutQuestion() {
    return {QStringLiteral(
                "いったん、編集画面を終了し再設定します。\n今までの編集結果を保存しますか？"),
            ui::Buttons::OkCancel, ui::Icon::Warning, ui::Answer::Ok};
}

QString unexpectedErrorText(int number, const QString& description) {
    QString text = QStringLiteral("予期しないエラーです Err =") + base::signedForm(number);
    // The description follows after one space, and only when it is non-empty.
    if (!description.isEmpty()) text += u' ' + description;
    return text;
}

QString versionBoxTitle() {
    return QStringLiteral("バージョン情報");
}

QString versionBoxText(const QString& executableName) {
    const QString version = QStringLiteral(LANETALLY_VERSION);
    QStringList lines;
    // The version comes from the LANETALLY_VERSION macro and is put into three lines. The empty
    // QString gives the blank line before the history.
    lines << QStringLiteral("Lanetally Manager  Ver ") + version + QStringLiteral("  (2026/12/12)")
          << QStringLiteral("    ") + executableName + QStringLiteral("  Ver ") + version
          << QStringLiteral("ボウリングのスコアシート作成と成績管理") << QString()
          << QStringLiteral("改訂履歴")
          << QStringLiteral("2026/12/12  Ver ") + version + QStringLiteral("  初版")
          << QStringLiteral("            スコアシート作成、成績の登録/確認/編集、")
          << QStringLiteral("            成績グラフ、分析グラフ、印刷");
    return lines.join(u'\n');
}

}  // namespace mainrules

}  // namespace app
