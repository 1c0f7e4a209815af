#pragma once

#include <QString>
#include <memory>

#include "ui/PrintOutcome.h"

class QPagedPaintDevice;
class QPrinter;

// What the application asks of the platform's print system around a job.
namespace ui {

class Dialogs;
class PdfDocument;

// The application's printer, which carries the bowler's choices from the
// print dialog and the printer setup (the printer or the file, the paper
// size) from job to job: pages are drawn in the printer's own dots (a printer
// in the screen's resolution would draw 1/96-inch lines and dots), on A4 until
// the bowler picks another size.
std::unique_ptr<QPrinter> newApplicationPrinter();

// How a print job ended, as the bowler is told.
struct PrintEnd {
    enum class Kind {
        Printed,        // the file saved, or the print system printed the job
        CannotStart,    // the document could not be begun: nothing printed
        CannotNewPage,  // page `page` could not be begun
        CannotFinish,   // the document could not be ended
        NotSaved,       // the file could not be saved; the name keeps the old file or none
        Refused,        // the print system did not take the job
        Failed,         // the print system took the job, and it failed
        Queued,         // the job still waits in the print system's queue
    };
    Kind kind = Kind::Printed;
    QString reason;  // the reason in plain words (the system's own where it gave them)
    int page = 0;    // for CannotNewPage

    bool printed() const { return kind == Kind::Printed; }
};

// How a job whose drawing failed ends, as the bowler is told: the outcome's
// detail, else `reason` (the device's problem), as the reason; printed when
// the drawing did not fail.
PrintEnd drawingEnd(const PrintOutcome& outcome, const QString& reason);
// The outcome of a job that did not print as drawn: how the file's save or
// the print system ended it (`end`, the bowler told of it), with its reason
// where the drawing gave none.
PrintOutcome endedOutcome(PrintOutcome drawn, const PrintEnd& end);

// The message of a job that did not print, naming the printer or the file and
// the reason; empty for a printed job.
QString printEndMessage(const PrintEnd& end, const QString& target, bool toFile);

// How long a job is followed in the print system's queue before it is told
// as queued.
inline constexpr int kJobWaitMilliseconds = 10000;

// One print job on the application's printer as the print dialog left it.
// The page and the resolution are set for this job from the bowler's choices
// alone, never left over from an earlier job: the paper size the bowler chose
// (A4 at first), upright, with ui::jobPageLayout's margins (10 mm, or the
// printer's own where they are larger); kPdfDotsPerInch for a file, the
// printer's own resolution for a printer. A job to a file is drawn into a PDF
// document in memory and saved whole through the safe replace; a job to a
// printer is followed in the print system until it is printed, has failed,
// or the wait ends with it still queued.
class PrintJob {
  public:
    explicit PrintJob(QPrinter& printer, int waitMilliseconds = kJobWaitMilliseconds);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool toFile() const { return toFile_; }
    // The file's path or the printer's name.
    QString target() const;
    // Why the job cannot go to its file at all (no folder, a device, a
    // folder), asked before anything is drawn; empty when it can be tried.
    QString refusal() const;
    // Where the pages are drawn: the printer, or the document in memory.
    QPagedPaintDevice& device();
    // Why the device would not begin the document or a page.
    QString deviceProblem() const;

    // After the painter has ended: the document saved under the file's name,
    // or the job read back from the print system. `drawn` false (cancelled
    // before the first page) prints and saves nothing.
    PrintEnd finish(bool drawn);

    // Tells the bowler through `dialogs` how a job that did not print ended;
    // nothing for a printed job. True when it printed.
    bool tell(Dialogs& dialogs, const PrintEnd& end) const;

  private:
    PrintEnd followJob();

    QPrinter& printer_;
    int wait_;
    bool toFile_ = false;
    int jobsBefore_ = -1;
    std::unique_ptr<PdfDocument> document_;
};

}  // namespace ui
