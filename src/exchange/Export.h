#pragma once

#include <QString>

#include "results/ResultsError.h"

namespace exchange {

class Format;

// Writing the results file's entries out for another program: the format is
// told by the ending of the name written to (Formats.h), and the file is
// saved under exactly that name through the program's safe save, so that a
// failed export leaves what stood there before (or nothing).
struct ExportOutcome {
    enum class Failure {
        None,
        NoFormat,     // no format writes a file of that ending
        Unreadable,   // the results file cannot be read whole (see `problem`)
        WriteFailed,  // the format or the save failed (see `reason`)
    };
    Failure failure = Failure::None;
    const Format* format = nullptr;
    int entries = 0;                  // the entries written
    results::ResultsProblem problem;  // Unreadable: what the reader said
    QString reason;                   // WriteFailed: why; with a save: a warning
    bool ok() const { return failure == Failure::None; }
};

ExportOutcome exportResults(const QString& resultsPath, const QString& outPath);

}  // namespace exchange
