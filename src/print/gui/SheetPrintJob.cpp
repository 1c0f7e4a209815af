#include "print/gui/SheetPrintJob.h"

#include <QPrinter>

#include "print/PageNumbers.h"
#include "sheet/SheetModel.h"
#include "ui/Dialogs.h"
#include "ui/gui/PrintProgress.h"
#include "ui/gui/PrintSystem.h"

namespace print {

SheetPrintJob::SheetPrintJob(const sheet::SheetModel& sheet, const MemoStyle& memoStyle,
                             ui::Dialogs& dialogs, QWidget* parent)
    : sheet_(sheet), memoStyle_(memoStyle), dialogs_(dialogs), parent_(parent) {}

QString SheetPrintJob::lastGameQuestion(int currentGame) {
    return QStringLiteral("スコアシートの最後のゲーム番号は") +
           pagenumbers::drawnNumber(currentGame) + QStringLiteral("ですか？　\r\n") +
           QStringLiteral("もし違う場合は最後のゲームを表示した状態にしてください。\r\n") +
           QStringLiteral("このままスコアシートの印刷を行いますか　？");
}

QString SheetPrintJob::failureMessage(const PrintOutcome& outcome, const QString& target) {
    QString what;
    switch (outcome.kind) {
        case PrintOutcome::Kind::CannotStart:
            what = QStringLiteral("印刷を開始できませんでした。");
            break;
        case PrintOutcome::Kind::CannotNewPage:
            what =
                QStringLiteral("%1 ページ目を開始できませんでした。").arg(outcome.pagesStarted + 1);
            break;
        case PrintOutcome::Kind::CannotFinish:
            what = QStringLiteral("印刷データを最後まで送れませんでした。");
            break;
        default:
            return {};
    }
    return what + QStringLiteral("\r\n") + target;
}

void SheetPrintJob::printCommand(QPrinter& printer, bool askLastGame) {
    if (askLastGame && sheet_.highestGame > sheet_.currentGame) {
        const ui::Answer a =
            dialogs_.message(lastGameQuestion(sheet_.currentGame), ui::applicationTitle(),
                             ui::Buttons::OkCancel, ui::Icon::None, ui::Answer::Ok);
        if (a != ui::Answer::Ok) return;
    }
    if (!dialogs_.print(printer)) return;
    run(printer);
}

PrintOutcome SheetPrintJob::run(QPrinter& printer) {
    // The remarks are read as the job starts.
    const PageContent content = pageContentOf(sheet_, memoStyle_);
    ui::PrintProgress progress(parent_);
    progress.start();
    printer.setFullPage(false);
    ui::preparePrinter(printer);
    PrintOutcome outcome = printSheetPages(printer, content, [this, &progress] {
        if (beforeCheck) beforeCheck(progress);
        return progress.step();
    });
    progress.finish();
    if (outcome.failed()) {
        dialogs_.message(failureMessage(outcome, ui::printTargetName(printer)),
                         ui::applicationTitle(), ui::Buttons::Ok, ui::Icon::Critical,
                         ui::Answer::Ok);
        return outcome;
    }
    // The pages went out; the print system may still refuse or lose the job.
    if (!ui::confirmJobTaken(printer, &dialogs_)) outcome.kind = PrintOutcome::Kind::Refused;
    return outcome;
}

}  // namespace print
