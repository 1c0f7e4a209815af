/*
 * Carries one print job from the print dialog's choices to what the bowler is told. A PrintJob is
 * made on the shared printer, asked for refusal() before drawing, drawn through device(), asked
 * for deviceProblem() when a document or page will not begin, then ended with finish() and
 * reported with tell(). drawingEnd and endedOutcome translate between the drawing's PrintOutcome
 * and the job's PrintEnd, and printEndMessage turns a PrintEnd into the bowler's words. A job to a
 * file is saved whole; a job to a printer is matched to its CUPS job by id and polled until it
 * settles or the wait runs out.
 */
#include "ui/gui/PrintSystem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

#include "base/SafeFile.h"
#include "ui/Dialogs.h"
#include "ui/PrintPage.h"
#include "ui/PrintResolution.h"
#include "ui/gui/CupsJobs.h"

namespace ui {

namespace {

// How often a job's state is asked while the job is followed.
constexpr int kJobPollMilliseconds = 100;

const QString kNoSuchPrinter = QStringLiteral(
    "このプリンターは印刷システムにありません（削除されたか、名前が変わりました）。");

// An empty name counts as a missing printer.
bool printerExists(const QString& name) {
    return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull();
}

// The resolution a printer of the application gets for the queue `name` when
// it is made afresh: the printer's own.
int ownResolution(const QString& name) {
    // A fresh printer reports the queue's default resolution, untouched by anything an earlier job
    // set on the shared printer.
    QPrinter probe(QPrinter::HighResolution);
    if (!name.isEmpty()) probe.setPrinterName(name);
    return probe.resolution();
}

}  // namespace

std::unique_ptr<QPrinter> newApplicationPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(jobPageLayout());
    return printer;
}

PrintEnd drawingEnd(const PrintOutcome& outcome, const QString& reason) {
    PrintEnd end;
    // The outcome's own detail wins over the reason the caller passes in.
    end.reason = outcome.detail.isEmpty() ? reason : outcome.detail;
    switch (outcome.kind) {
        case PrintOutcome::Kind::CannotStart:
            end.kind = PrintEnd::Kind::CannotStart;
            break;
        case PrintOutcome::Kind::CannotNewPage:
            end.kind = PrintEnd::Kind::CannotNewPage;
            // Pages are counted from 1: with two pages started, the failing page is 3.
            end.page = outcome.pagesStarted + 1;
            break;
        case PrintOutcome::Kind::CannotFinish:
            end.kind = PrintEnd::Kind::CannotFinish;
            break;
        default:
            // Every other kind gives a default PrintEnd, which is Printed with no reason.
            return {};
    }
    return end;
}

// Printed, CannotStart, CannotNewPage and CannotFinish ends keep the drawn kind; a file that was
// not saved counts as CannotFinish.
PrintOutcome endedOutcome(PrintOutcome drawn, const PrintEnd& end) {
    switch (end.kind) {
        case PrintEnd::Kind::NotSaved:
            drawn.kind = PrintOutcome::Kind::CannotFinish;
            break;
        case PrintEnd::Kind::Refused:
            drawn.kind = PrintOutcome::Kind::Refused;
            break;
        case PrintEnd::Kind::Failed:
            drawn.kind = PrintOutcome::Kind::JobFailed;
            break;
        case PrintEnd::Kind::Queued:
            drawn.kind = PrintOutcome::Kind::Queued;
            break;
        default:
            break;
    }
    // The end's reason only fills a detail the drawing left empty.
    if (drawn.detail.isEmpty()) drawn.detail = end.reason;
    return drawn;
}

QString printEndMessage(const PrintEnd& end, const QString& target, bool toFile) {
    // For a file the reason goes through failureLine; for a printer it follows the quoted name
    // after ": ".
    const auto where = [&] {
        if (toFile)
            return end.reason.isEmpty() ? target : base::safefile::failureLine(target, end.reason);
        const QString printer = QStringLiteral("プリンター「%1」").arg(target);
        return end.reason.isEmpty() ? printer : printer + QStringLiteral(": ") + end.reason;
    };
    // These kinds already name the printer in their first line, so the reason goes on a line of
    // its own.
    const auto withReason = [&end](const QString& first) {
        return end.reason.isEmpty() ? first : first + QStringLiteral("\r\n") + end.reason;
    };
    switch (end.kind) {
        case PrintEnd::Kind::Printed:
            return {};
        case PrintEnd::Kind::CannotStart:
            return QStringLiteral("印刷を開始できませんでした。\r\n") + where();
        case PrintEnd::Kind::CannotNewPage:
            return QStringLiteral("%1 ページ目を開始できませんでした。\r\n").arg(end.page) +
                   where();
        case PrintEnd::Kind::CannotFinish:
            return QStringLiteral("印刷データを最後まで送れませんでした。\r\n") + where();
        case PrintEnd::Kind::NotSaved:
            return QStringLiteral(
                       "印刷したファイルを保存できませんでした。"
                       "ファイルは元のままです。\r\n") +
                   where();
        case PrintEnd::Kind::Refused:
            return withReason(
                QStringLiteral("印刷ジョブがプリンター「%1」に受け付けられませんでした。")
                    .arg(target));
        case PrintEnd::Kind::Failed:
            return withReason(
                QStringLiteral("プリンター「%1」での印刷ジョブが失敗しました。").arg(target));
        case PrintEnd::Kind::Queued:
            return withReason(QStringLiteral("印刷ジョブはプリンター「%1」の待ち行列にあり、"
                                             "まだ印刷されていません。")
                                  .arg(target));
    }
    // Reached only for a value outside the enum.
    return {};
}

PrintJob::PrintJob(QPrinter& printer, int waitMilliseconds)
    : printer_(printer), wait_(waitMilliseconds) {
    toFile_ = !printer.outputFileName().isEmpty() || printer.outputFormat() == QPrinter::PdfFormat;
    // The bowler's paper size is read before the layout is replaced, so that it carries into this
    // job.
    const QPageSize size = printer.pageLayout().pageSize();
    // Painting coordinates start at the printable area, not the paper's edge.
    printer.setFullPage(false);
    printer.setResolution(toFile_ ? kPdfDotsPerInch : ownResolution(printer.printerName()));
    printer.setPageLayout(jobPageLayout(size));
    if (toFile_) {
        // A file job returns early, so jobsBefore_ stays -1 and the print system is never asked.
        document_ = std::make_unique<PdfDocument>(jobPageLayout(size));
        return;
    }
    // The printer's own margins where they are larger than ours.
    QPageLayout set = printer.pageLayout();
    // The printer's minimum margins are taken in millimetres and passed to jobPageLayout, which
    // keeps the larger of them and its own.
    set.setUnits(QPageLayout::Millimeter);
    printer.setPageLayout(jobPageLayout(size, set.minimumMargins()));
    // The newest job id before drawing is the baseline that lets followJob tell this job apart
    // from earlier ones; -1 when the print system cannot be asked.
    jobsBefore_ = cups::newestJobId(printer.printerName());
}

PrintJob::~PrintJob() = default;

QString PrintJob::target() const {
    return toFile_ ? printer_.outputFileName() : printer_.printerName();
}

QString PrintJob::refusal() const {
    return toFile_ ? documentFileRefusal(target()) : QString();
}

QPagedPaintDevice& PrintJob::device() {
    if (document_) return document_->writer();
    return printer_;
}

QString PrintJob::deviceProblem() const {
    if (toFile_) return {};
    // A missing printer is checked first, then the print system's own words for its last failed
    // request, then a general line.
    if (!printerExists(printer_.printerName())) return kNoSuchPrinter;
    const cups::RequestStatus status = cups::lastRequestStatus();
    if (status.failed() && !status.text.isEmpty()) return status.text;
    return QStringLiteral("印刷システムが文書を開けませんでした。");
}

PrintEnd PrintJob::finish(bool drawn) {
    if (document_) {
        const QByteArray bytes = document_->take();
        // Not drawn, or no bytes: nothing is saved and the existing file stays as it was.
        if (!drawn || bytes.isEmpty()) return {};
        const base::safefile::ReplaceResult saved =
            base::safefile::replaceFile(printer_.outputFileName(), bytes);
        // A failed replace reports the error that the replace gave.
        if (!saved.replaced) return {PrintEnd::Kind::NotSaved, saved.error};
        return {};
    }
    if (!drawn) return {};
    return followJob();
}

PrintEnd PrintJob::followJob() {
    const QString name = printer_.printerName();
    // The job is handed to the print system when the document ends; the
    // printer support keeps neither its answer nor the job's number.
    const cups::RequestStatus status = cups::lastRequestStatus();
    if (status.failed()) {
        if (!printerExists(name)) return {PrintEnd::Kind::Refused, kNoSuchPrinter};
        return {PrintEnd::Kind::Refused,
                status.text.isEmpty()
                    ? QStringLiteral("IPP 0x%1").arg(status.code, 4, 16, QChar(u'0'))
                    : status.text};
    }
    if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted)
        return {PrintEnd::Kind::Refused, QStringLiteral("印刷システムがジョブを中止しました。")};
    // Without a baseline the job cannot be identified, so it counts as printed.
    if (jobsBefore_ < 0) return {};
    // The job this one made: the newest of this user's on the printer.
    const int id = cups::newestJobId(name);
    // No id above the baseline means no new job was found, which also counts as printed.
    if (id <= jobsBefore_) return {};
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const cups::JobState job = cups::jobState(name, id);
        switch (job.state) {
            case cups::JobStateCode::Unknown:
                // A job whose state cannot be read counts as printed.
                return {};
            case cups::JobStateCode::Completed:
                if (job.reasons.contains(QStringLiteral("job-completed-with-errors")))
                    return {PrintEnd::Kind::Failed, cups::describeJob(job)};
                return {};
            case cups::JobStateCode::Stopped:
            case cups::JobStateCode::Canceled:
            case cups::JobStateCode::Aborted:
                return {PrintEnd::Kind::Failed, cups::describeJob(job)};
            case cups::JobStateCode::Held:
                // A held job is reported as queued at once, without waiting.
                return {PrintEnd::Kind::Queued, cups::describeJob(job)};
            case cups::JobStateCode::Pending:
            case cups::JobStateCode::Processing:
                break;
        }
        // With the default 10000 ms wait and 100 ms sleeps, the job is asked for at most about a
        // hundred times before it is reported as queued.
        if (waited.elapsed() >= wait_) return {PrintEnd::Kind::Queued, cups::describeJob(job)};
        // Events run for up to 50 ms so that the windows stay responsive, then the thread sleeps
        // until the next ask.
        QCoreApplication::processEvents(QEventLoop::AllEvents, kJobPollMilliseconds / 2);
        QThread::msleep(kJobPollMilliseconds);
    }
}

bool PrintJob::tell(Dialogs& dialogs, const PrintEnd& end) const {
    if (end.printed()) return true;
    // A queued job gets a warning icon; every other end that did not print gets a critical one.
    dialogs.message(printEndMessage(end, target(), toFile_), applicationTitle(), Buttons::Ok,
                    end.kind == PrintEnd::Kind::Queued ? Icon::Warning : Icon::Critical,
                    Answer::Ok);
    return false;
}

}  // namespace ui
