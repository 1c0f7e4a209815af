/*
 * Checks that the only argument is a file name, loads the score sheet through loadSheetForCli,
 * computes the counters with ComputeGameStatistics and writes each one as a CSV name,value record.
 * It returns 2 for a wrong command line, 1 when the sheet cannot be loaded, and 0 after printing.
 */
#include <utility>

#include "cli/CliSheet.h"
#include "cli/Commands.h"
#include "exchange/Csv.h"
#include "results/Statistics.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

namespace cli {

// Prints the thirteen statistics counters of a score-sheet file's games, one
// "name,value" line each, in the order of the statistics table.
int runStatsCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    // A leading dash is refused so that an option-like word is never opened as a file, and an
    // empty name is refused as well.
    if (args.size() != 1 || args[0].isEmpty() || args[0].startsWith(u'-')) {
        err << "usage: lanetally-cli stats FILE\n";
        return 2;
    }
    const QString path = args[0];
    sheet::SheetModel sheet;
    if (!loadSheetForCli(path, sheet, err)) return 1;
    const results::GameStatistics s = results::ComputeGameStatistics(sheet);
    // The output order is the order of this array, and each name is written as Latin-1 text.
    const std::pair<const char*, int> counters[] = {
        {"strikes", s.strikes},
        {"spares", s.spares},
        {"splits", s.splits},
        {"openFrames", s.openFrames},
        {"gutterFouls", s.gutterFouls},
        {"noHeadHits", s.noHeadHits},
        {"pocketHits", s.pocketHits},
        {"brooklynHits", s.brooklynHits},
        {"centerHits", s.centerHits},
        {"noHeadOnGutterFoul", s.noHeadOnGutterFoul},
        {"pocketOnGutterFoul", s.pocketOnGutterFoul},
        {"brooklynOnGutterFoul", s.brooklynOnGutterFoul},
        {"centerOnGutterFoul", s.centerOnGutterFoul},
    };
    for (const auto& [name, value] : counters)
        out << exchange::csv::record({QLatin1String(name), QString::number(value)}) << '\n';
    return 0;
}

}  // namespace cli
