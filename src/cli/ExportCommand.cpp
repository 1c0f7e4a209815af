#include "cli/Commands.h"
#include "exchange/Export.h"
#include "exchange/Format.h"
#include "exchange/Formats.h"

namespace cli {

// `export RESULTSFILE OUT`: the entries of a results file written for a
// spreadsheet, in the format the ending of OUT names (.csv: the rows
// `results` lists, byte for byte; .xlsx: an Excel workbook), under exactly
// the name given, through the same safe save as the application's files.

namespace {

int usage(QTextStream& err) {
    err << "usage: lanetally-cli export RESULTSFILE OUT.csv|OUT.xlsx\n";
    return 2;
}

}  // namespace

int runExportCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 2) return usage(err);
    for (const QString& a : args)
        if (a.isEmpty() || a.startsWith(u'-')) return usage(err);
    const QString& resultsPath = args.at(0);
    const QString& outPath = args.at(1);
    const exchange::ExportOutcome done = exchange::exportResults(resultsPath, outPath);
    switch (done.failure) {
        case exchange::ExportOutcome::Failure::None:
            break;
        case exchange::ExportOutcome::Failure::NoFormat: {
            QStringList endings;
            for (const exchange::Format* f : exchange::formats())
                if (f->canWrite()) endings << QStringLiteral(".") + f->suffix();
            err << "lanetally-cli: " << outPath << ": the name must end in "
                << endings.join(QStringLiteral(" or ")) << "\n";
            return 2;
        }
        case exchange::ExportOutcome::Failure::Unreadable:
            err << "lanetally-cli: " << resultsPath;
            if (done.problem.line > 0) err << ": line " << done.problem.line;
            err << ": "
                << (done.problem.detail.isEmpty() ? QStringLiteral("cannot read")
                                                  : done.problem.detail)
                << "\n";
            return 1;
        case exchange::ExportOutcome::Failure::WriteFailed:
            err << "lanetally-cli: " << outPath << ": " << done.reason << "\n";
            return 1;
    }
    if (!done.reason.isEmpty()) err << "lanetally-cli: " << outPath << ": " << done.reason << "\n";
    out << "exported " << done.entries << " entries to " << outPath << "\n";
    return 0;
}

}  // namespace cli
