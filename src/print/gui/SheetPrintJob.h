#pragma once

#include <QString>
#include <functional>

#include "print/MemoStyle.h"
#include "print/SheetPrinting.h"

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
// drawn is printed), and a message naming what failed when the printer does.
// The job keeps its own page state: the preview's pages stay as they were.
class SheetPrintJob {
  public:
    SheetPrintJob(const sheet::SheetModel& sheet, const MemoStyle& memoStyle, ui::Dialogs& dialogs,
                  QWidget* parent = nullptr);

    // The print command: on the sheet (askLastGame) the last-game question
    // when a later game exists, then the print dialog, then the job. Cancel
    // in either prints nothing.
    void printCommand(QPrinter& printer, bool askLastGame);
    // The job on the printer chosen.
    PrintOutcome run(QPrinter& printer);

    // Called before every check of the cancel mark.
    std::function<void(ui::PrintProgress&)> beforeCheck;

    // The last-game question for the current game.
    static QString lastGameQuestion(int currentGame);
    // The message of a failed job; empty when it did not fail.
    static QString failureMessage(const PrintOutcome& outcome, const QString& target);

  private:
    const sheet::SheetModel& sheet_;
    const MemoStyle& memoStyle_;
    ui::Dialogs& dialogs_;
    QWidget* parent_;
};

}  // namespace print
