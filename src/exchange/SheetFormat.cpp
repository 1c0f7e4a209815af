/*
 * Recognises score-sheet files and turns one into a single Input. recognises tests whether the
 * first line holds exactly three whole numbers. read passes the bytes and the context's mark codes
 * to sheetInput. sheetInput parses the file into a SheetModel, fills the games' totals and then
 * builds the entry, refusing the file if parsing fails, if it holds no games, or if newSheetEntry
 * gives no entry.
 */
#include "exchange/SheetFormat.h"

#include <memory>

#include "results/Statistics.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetTotals.h"

namespace exchange {

namespace {

// The first line of the data, without its line end.
QByteArray firstLine(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    // Dropping a trailing '\r' lets files with CRLF line ends match.
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

// Whole means that QByteArray::toLongLong reports success for the text.
bool isWholeNumber(const QByteArray& text) {
    bool ok = false;
    (void)text.toLongLong(&ok);
    return ok;
}

}  // namespace

QString SheetFormat::filter() const {
    return QStringLiteral("スコアシート (*.dat)");
}

qint64 SheetFormat::maxBytes() const {
    return sheet::kMaxSheetFileBytes;
}

bool SheetFormat::recognises(const QByteArray& bytes) const {
    // simplified() collapses runs of blanks and trims the line, so "2024  5  1" splits into three
    // parts. A results file's first line holds only one number and fails this test.
    const QList<QByteArray> numbers = firstLine(bytes).simplified().split(' ');
    return numbers.size() == 3 && isWholeNumber(numbers[0]) && isWholeNumber(numbers[1]) &&
           isWholeNumber(numbers[2]);
}

QList<importing::Input> SheetFormat::read(const QString& file, const QByteArray& bytes,
                                          const ReadContext& context) const {
    return {importing::sheetInput(file, bytes, context.codes)};
}

importing::Input importing::sheetInput(const QString& file, const QByteArray& bytes,
                                       const sheet::MarkCodes& codes) {
    Input input;
    input.file = file;
    auto sheet = std::make_unique<sheet::SheetModel>();
    const sheet::SheetFileError error = sheet::readSheetFile(bytes, codes, *sheet);
    if (!error.ok()) {
        input.refusal = {RefusalKind::NotASheet, error.line, error.message};
        return input;
    }
    // A currentGame of 0 or less means the sheet holds no games.
    if (sheet->currentGame <= 0) {
        input.refusal = {RefusalKind::NoGames, 0, {}};
        return input;
    }
    // The totals must be filled before newSheetEntry, because the entry takes the games' totals.
    sheet::fillSheetGameTotals(*sheet);
    const std::optional<results::ResultRecord> entry = results::newSheetEntry(*sheet);
    if (!entry) {
        // The refusal reports how many games the sheet holds.
        input.refusal = {RefusalKind::TooManyGames, sheet->currentGame, {}};
        return input;
    }
    input.entry = *entry;
    return input;
}

}  // namespace exchange
