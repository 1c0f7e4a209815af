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

ui::PrintOutcome SheetPrintJob::run(QPrinter& printer) {
    // The remarks are read as the job starts.
    const PageContent content = pageContentOf(sheet_, memoStyle_);
    // The page and the resolution of this job, whatever an earlier one used.
    ui::PrintJob job(printer);
    ui::PrintOutcome outcome;
    if (const QString refusal = job.refusal(); !refusal.isEmpty()) {
        outcome.kind = ui::PrintOutcome::Kind::CannotStart;
        outcome.detail = refusal;
        job.tell(dialogs_, ui::drawingEnd(outcome, {}));
        return outcome;
    }
    ui::PrintProgress progress(parent_);
    progress.start();
    outcome = printSheetPages(job.device(), content, [this, &progress] {
        if (beforeCheck) beforeCheck(progress);
        return progress.step();
    });
    // The pages drawn (all of them, or those before a cancel) go out: saved
    // whole as the file, or followed in the print system.
    const ui::PrintEnd end = outcome.failed() ? ui::drawingEnd(outcome, job.deviceProblem())
                                              : job.finish(outcome.pagesStarted > 0);
    progress.finish();
    if (!job.tell(dialogs_, end)) outcome = ui::endedOutcome(outcome, end);
    return outcome;
}

}  // namespace print
