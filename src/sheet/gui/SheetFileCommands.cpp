#include "sheet/gui/SheetFileCommands.h"

#include <QFileInfo>

#include "base/SafeFile.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetQuestions.h"
#include "ui/Dialogs.h"

namespace sheet {

namespace sheetfilecommands {

namespace {
ui::FileRequest sheetFileRequest(const SheetContext& state, const QString& suggestedName) {
    ui::FileRequest request;
    request.directory = state.settings.dataDirectory;
    request.fileName = suggestedName;
    request.filter = sheetFileFilter();
    request.confirmOverwrite = true;
    return request;
}
}  // namespace

QString saveFailedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("スコアシートデータを保存できませんでした。\r\n") +
           base::safefile::failureLine(path, reason);
}

QString savedNotSyncedMessage(const QString& folder, const QString& reason) {
    return QStringLiteral(
               "スコアシートデータは保存しましたが、フォルダーへの書き込みを確定できませんでした。"
               "\r\n") +
           base::safefile::failureLine(folder, reason);
}

QString notSavedMessage(const QString& path) {
    return QStringLiteral("スコアシートデータは保存されていません。\r\n") +
           QStringLiteral("ファイル名の拡張子は「.dat」にしてください。\r\n") + path;
}

QString overwriteQuestion(const QString& path) {
    return path + QStringLiteral("\r\nは既に存在します。上書きしますか？");
}

QString loadFailedMessage(const QString& fileLine) {
    return QStringLiteral("スコアシートデータを読み込めませんでした。\r\n") + fileLine;
}

QString resultsFileMessage(const QString& path) {
    return QStringLiteral(
               "このファイルは成績のデータファイルです。スコアシートデータではないため、"
               "再表示できません。\r\n") +
           path;
}

Outcome saveSheetWithDialog(SheetContext state, ui::Dialogs& dialogs, const QString& remarksText) {
    const QString suggested = suggestedSheetFileName(state.sheet.SheetDate);
    const std::optional<QString> chosen = dialogs.saveFile(sheetFileRequest(state, suggested));
    if (!chosen || chosen->isEmpty()) return Outcome::NotDone;
    QString path = *chosen;
    // A name typed without an extension (the suggested one, say) is a sheet
    // file all the same; the dialog asked about overwriting the name without
    // it, so ask again when the file with it is already there.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".dat");
        if (QFileInfo::exists(path) &&
            dialogs.message(overwriteQuestion(path), ui::applicationTitle(), ui::Buttons::YesNo,
                            ui::Icon::Warning, ui::Answer::No) != ui::Answer::Yes) {
            return Outcome::NotDone;
        }
    }
    if (!isSheetFileName(path)) {
        dialogs.message(notSavedMessage(path), ui::applicationTitle(), ui::Buttons::Ok,
                        ui::Icon::Warning, ui::Answer::Ok);
        return Outcome::Failed;
    }
    state.sheet.sheetRemarks = remarksText;
    const SheetFileError saved = SaveSheetFile(state.sheet, path);
    if (!saved.ok()) {
        dialogs.message(saveFailedMessage(path, saved.message), ui::applicationTitle(),
                        ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
        return Outcome::Failed;
    }
    if (!saved.message.isEmpty())
        dialogs.message(savedNotSyncedMessage(QFileInfo(path).absolutePath(), saved.message),
                        ui::applicationTitle(), ui::Buttons::Ok, ui::Icon::Warning, ui::Answer::Ok);
    return Outcome::Done;
}

Outcome loadSheetWithDialog(SheetContext state, ui::Dialogs& dialogs) {
    // A file read over the sheet replaces its games: unregistered ones are
    // only thrown away when the user says so, as with the clear command.
    if (hasSheetEntries(state.PendingChanges) &&
        dialogs.message(sheetmsg::kClearUnregistered, ui::applicationTitle(), ui::Buttons::OkCancel,
                        ui::Icon::Warning, ui::Answer::Cancel) != ui::Answer::Ok)
        return Outcome::NotDone;
    const QString path = dialogs.openFile(sheetFileRequest(state, QString())).value_or(QString());
    if (path.isEmpty()) return Outcome::NotDone;
    // The results file sits beside the sheet files and has their extension;
    // it is no sheet, and reading it as one would replace the sheet with
    // nonsense.
    if (isResultsDataFile(state.settings, path)) {
        dialogs.message(resultsFileMessage(path), ui::applicationTitle(), ui::Buttons::Ok,
                        ui::Icon::Warning, ui::Answer::Ok);
        return Outcome::Failed;
    }
    const SheetFileError loaded = LoadSheetFile(path, markCodesOf(state.settings), state.sheet);
    if (!loaded.ok()) {
        dialogs.message(loadFailedMessage(loaded.describe(path)), ui::applicationTitle(),
                        ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

}  // namespace sheetfilecommands

}  // namespace sheet
