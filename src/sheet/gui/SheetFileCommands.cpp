#include "sheet/gui/SheetFileCommands.h"

#include "sheet/SheetContext.h"
#include "sheet/SheetFile.h"
#include "ui/Dialogs.h"

namespace sheetfilecommands {

namespace {
ui::FileRequest sheetFileRequest(const SheetContext& state, const QString& suggestedName) {
    ui::FileRequest request;
    request.directory = state.settings.dataDirectory;
    request.fileName = suggestedName;
    request.filter = SheetFileFilter();
    request.confirmOverwrite = true;
    return request;
}
}  // namespace

QString saveFailedMessage(const QString& path) {
    return QStringLiteral("スコアシートデータを保存できませんでした。\r\n") + path;
}

QString loadFailedMessage(const QString& path) {
    return QStringLiteral("スコアシートデータを読み込めませんでした。\r\n") + path;
}

Outcome SaveSheetWithDialog(SheetContext state, ui::Dialogs& dialogs, const QString& remarksText) {
    const QString suggested = SuggestedSheetFileName(state.sheet.SheetDate);
    const QString path = dialogs.saveFile(sheetFileRequest(state, suggested)).value_or(suggested);
    if (!IsSheetFileName(path)) return Outcome::NotDone;
    state.sheet.sheetRemarks = remarksText;
    if (!SaveSheetFile(state.sheet, path).ok()) {
        dialogs.message(saveFailedMessage(path), ui::applicationTitle(), ui::Buttons::Ok,
                        ui::Icon::Critical);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

Outcome LoadSheetWithDialog(SheetContext state, ui::Dialogs& dialogs) {
    const QString path = dialogs.openFile(sheetFileRequest(state, QString())).value_or(QString());
    if (path.isEmpty()) return Outcome::NotDone;
    if (!LoadSheetFile(path, markCodesOf(state.settings), state.sheet).ok()) {
        dialogs.message(loadFailedMessage(path), ui::applicationTitle(), ui::Buttons::Ok,
                        ui::Icon::Critical);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

}  // namespace sheetfilecommands
