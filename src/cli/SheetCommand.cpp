/*
 * Implements the sheet command: one file is read through loadSheetForCli with the settings' mark
 * codes and printed as CSV, a heading and then one row a game.
 */
#include "cli/CliSheet.h"
#include "cli/Commands.h"
#include "exchange/Csv.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

namespace cli {

namespace {

int usage(QTextStream& err) {
    err << "usage: lanetally-cli sheet FILE\n";
    return 2;
}

// A cell holding a single blank prints as an empty field.
QString markField(const QString& cell) {
    return cell == QStringLiteral(" ") ? QString() : cell;
}

void printSheet(const sheet::SheetModel& sheet, QTextStream& out) {
    QStringList header{QStringLiteral("game")};
    // Throw cells are numbered from c0 and frames from f1, matching the row's mark-cell,
    // frame-score and total columns.
    for (int i = 0; i < sheet::kThrowCells; ++i) header << QStringLiteral("c%1").arg(i);
    for (int f = 1; f <= sheet::kFrames; ++f) header << QStringLiteral("f%1").arg(f);
    header << QStringLiteral("total");
    out << exchange::csv::record(header) << '\n';
    // Games run from 1 to currentGame; a sheet whose currentGame is 0 prints the heading alone.
    for (int g = 1; g <= sheet.currentGame; ++g) {
        const sheet::SheetGame& game = sheet.game(g);
        QStringList row{QString::number(g)};
        for (const QString& cell : game.MarkCell) row << markField(cell);
        for (int16_t score : game.frameScore) row << QString::number(score);
        row << QString::number(game.seriesTotal);
        out << exchange::csv::record(row) << '\n';
    }
}

}  // namespace

// Prints the games of a score-sheet file as the sheet shows them when it is
// re-displayed: the marks, the running frame scores and the series total.
int runSheetCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 1 || args[0].isEmpty() || args[0].startsWith(u'-')) return usage(err);
    const QString path = args[0];
    sheet::SheetModel sheet;
    if (!loadSheetForCli(path, sheet, err)) return 1;
    printSheet(sheet, out);
    return 0;
}

}  // namespace cli
