#pragma once

#include <QString>

namespace ui {

// How a print of a page ended: the score sheet's pages, a graph or the leave
// analysis, on a printer, a PDF writer or a print to a file.
struct PrintOutcome {
    enum class Kind {
        Done,
        Cancelled,      // the pages drawn before the cancel were printed
        CannotStart,    // the device refused to start the document
        CannotNewPage,  // the device refused a new page
        CannotFinish,   // ending the document failed, or its file could not be saved
        Refused,        // the print system refused or lost the finished job
        JobFailed,      // the print system took the job, and it failed
        Queued,         // the job still waits in the print system's queue
    };
    Kind kind = Kind::Done;
    int pagesStarted = 0;
    QString detail;  // why it failed, in plain words, when that is known

    bool failed() const {
        return kind != Kind::Done && kind != Kind::Cancelled && kind != Kind::Queued;
    }
};

}  // namespace ui
