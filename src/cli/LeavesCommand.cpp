/*
 * Implements the leaves command. The arguments are split into files and the --summary switch.
 * Every file is read through loadSheetForCli with one set of mark codes and added to a single
 * LeaveAnalysis. The totals are then printed as CSV: either one row a leave, or name/value rows of
 * the summary.
 */
#include "cli/CliSheet.h"
#include "cli/Commands.h"
#include "exchange/Csv.h"
#include "results/Leaves.h"
#include "sheet/SheetModel.h"

namespace cli {

namespace {

int usage(QTextStream& err) {
    err << "usage: lanetally-cli leaves SHEETFILE... [--summary]\n";
    return 2;
}

// One CSV record for each counted leave, in the order the analysis lists them.
void printLeaves(const results::LeaveAnalysis& analysis, QTextStream& out) {
    out << "leave,count,converted\n";
    for (const results::LeaveCount& row : analysis.leaves())
        out << exchange::csv::record(
                   {row.leave, QString::number(row.count), QString::number(row.converted)})
            << '\n';
}

void printSummary(const results::LeaveSummary& s, QTextStream& out) {
    out << "name,value\n";
    const std::pair<const char*, int> counts[] = {
        {"racks_with_leave", s.racksWithLeave},
        {"converted", s.converted},
        {"single_pin", s.singlePin},
        {"single_pin_converted", s.singlePinConverted},
        {"multi_pin", s.multiPin},
        {"multi_pin_converted", s.multiPinConverted},
        {"split", s.split},
        {"split_converted", s.splitConverted},
        {"first_balls", s.firstBalls},
        {"first_ball_pins", s.firstBallPins},
    };
    for (const auto& [name, value] : counts)
        out << exchange::csv::record({QLatin1String(name), QString::number(value)}) << '\n';
    // Two rows for each hit position, its balls then its strikes, named from hitPositionName, so a
    // position named X gives hit_X_balls and hit_X_strikes.
    for (int p = 0; p < results::kHitPositions; ++p) {
        const QString name = hitPositionName(static_cast<results::HitPosition>(p));
        out << exchange::csv::record({QStringLiteral("hit_%1_balls").arg(name),
                                      QString::number(s.hitBalls[static_cast<size_t>(p)])})
            << '\n';
        out << exchange::csv::record({QStringLiteral("hit_%1_strikes").arg(name),
                                      QString::number(s.hitStrikes[static_cast<size_t>(p)])})
            << '\n';
    }
}

}  // namespace

// Prints the leaves recorded in the pin boxes of one or more score-sheet
// files, or with --summary the conversion, first-ball and hit-position
// counts. Every file is read before anything is printed, so a file that is
// not a readable sheet leaves the output empty.
int runLeavesCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    bool summary = false;
    QStringList files;
    // --summary may stand anywhere among the files. Any other argument beginning with a dash, or
    // an empty one, ends with the usage line and status 2.
    for (const QString& arg : args) {
        if (arg == QStringLiteral("--summary")) {
            summary = true;
        } else if (arg.isEmpty() || arg.startsWith(u'-')) {
            return usage(err);
        } else {
            files << arg;
        }
    }
    if (files.isEmpty()) return usage(err);
    results::LeaveAnalysis analysis;
    // The settings once for every file.
    const sheet::MarkCodes codes = settingsMarkCodes();
    // Each file gets a fresh model. The first file that fails to load returns status 1, with the
    // loader's line already written to err.
    for (const QString& path : files) {
        sheet::SheetModel sheet;
        if (!loadSheetForCli(path, codes, sheet, err)) return 1;
        analysis.addSheet(sheet);
    }
    if (summary) {
        printSummary(analysis.summary(), out);
    } else {
        printLeaves(analysis, out);
    }
    return 0;
}

}  // namespace cli
