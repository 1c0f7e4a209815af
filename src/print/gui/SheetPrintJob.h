#pragma once

#include <QString>
#include <functional>

#include "print/MemoStyle.h"
#include "print/SheetPrinting.h"
#include "ui/gui/PrintSystem.h"

class QPrinter;
class QWidget;

namespace ui {
class PrintProgress;
class Dialogs;
}  // namespace ui

namespace sheet {
struct SheetModel;
}

namespace print {

// The print command for the score sheet (from the sheet or its preview) and
// the sheet print job: the pages with the printer's layout, the progress
// window "PrintMes" whose "中止" stops the job at its next check (what was
// drawn is printed), and a message naming the printer or the file and the
// reason whenever the job did not print: the drawing failed, the file could
// not be saved, or the print system refused the job, failed it or still holds
// it in its queue. The job keeps its own page state: the preview's pages stay
// as they were.
class SheetPrintJob {
  public:
    SheetPrintJob(const sheet::SheetModel& sheet, const MemoStyle& memoStyle, ui::Dialogs& dialogs,
                  QWidget* parent = nullptr);

    // The print command: on the sheet (askLastGame) the last-game question
    // when a later game exists, then the print dialog, then the job. Cancel
    // in either prints nothing.
    void printCommand(QPrinter& printer, bool askLastGame);
    // The job on the printer chosen, with the page and the resolution set for
    // this job (ui::PrintJob).
    ui::PrintOutcome run(QPrinter& printer);

    // Called before every check of the cancel mark.
    std::function<void(ui::PrintProgress&)> beforeCheck;

    // The last-game question for the current game.
    static QString lastGameQuestion(int currentGame);

  private:
    const sheet::SheetModel& sheet_;
    const MemoStyle& memoStyle_;
    ui::Dialogs& dialogs_;
    QWidget* parent_;
};

}  // namespace print
