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

ui::PrintEnd SheetPrintJob::drawingEnd(const PrintOutcome& outcome, const QString& reason) {
    ui::PrintEnd end;
    end.reason = outcome.detail.isEmpty() ? reason : outcome.detail;
    switch (outcome.kind) {
        case PrintOutcome::Kind::CannotStart:
            end.kind = ui::PrintEnd::Kind::CannotStart;
            break;
        case PrintOutcome::Kind::CannotNewPage:
            end.kind = ui::PrintEnd::Kind::CannotNewPage;
            end.page = outcome.pagesStarted + 1;
            break;
        case PrintOutcome::Kind::CannotFinish:
            end.kind = ui::PrintEnd::Kind::CannotFinish;
            break;
        default:
            return {};
    }
    return end;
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
    // The page and the resolution of this job, whatever an earlier one used.
    ui::PrintJob job(printer);
    PrintOutcome outcome;
    if (const QString refusal = job.refusal(); !refusal.isEmpty()) {
        outcome.kind = PrintOutcome::Kind::CannotStart;
        outcome.detail = refusal;
        job.tell(dialogs_, drawingEnd(outcome, {}));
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
    const ui::PrintEnd end = outcome.failed() ? drawingEnd(outcome, job.deviceProblem())
                                              : job.finish(outcome.pagesStarted > 0);
    progress.finish();
    if (!job.tell(dialogs_, end)) {
        switch (end.kind) {
            case ui::PrintEnd::Kind::NotSaved:
                outcome.kind = PrintOutcome::Kind::CannotFinish;
                break;
            case ui::PrintEnd::Kind::Refused:
                outcome.kind = PrintOutcome::Kind::Refused;
                break;
            case ui::PrintEnd::Kind::Failed:
                outcome.kind = PrintOutcome::Kind::JobFailed;
                break;
            case ui::PrintEnd::Kind::Queued:
                outcome.kind = PrintOutcome::Kind::Queued;
                break;
            default:
                break;
        }
        if (outcome.detail.isEmpty()) outcome.detail = end.reason;
    }
    return outcome;
}

}  // namespace print
