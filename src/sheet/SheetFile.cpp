/*
 * Writes a sheet as code page 932 lines ending in CR LF, and supplies the file name, dialog filter
 * and results-file test used when saving and opening. Text fields are quoted when they hold a
 * comma or a quote, and number fields carry a blank in place of a sign. Line breaks inside a text
 * become blanks, so each field stays on its own line. SaveSheetFile hands the finished bytes to
 * safefile::replaceFile.
 */
#include "sheet/SheetFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QStringEncoder>

#include "base/AppSettings.h"
#include "base/SafeFile.h"
#include "sheet/SheetModel.h"

namespace sheet {

namespace {

constexpr int kPrintZone = 14;
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The text in code page 932; a character the code page lacks becomes "?".
QByteArray encode(const QString& text) {
    QStringEncoder encoder("CP932");
    QByteArray bytes = encoder(text);
    // When every character encodes, the bytes are used as they are. Otherwise the text is encoded
    // again character by character, so only the unencodable characters become '?'.
    if (!encoder.hasError()) return bytes;
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is encoded together, so one character outside the basic plane yields at
        // most one '?'.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one("CP932");
        const QByteArray b = one(text.mid(i, n));
        bytes += one.hasError() ? QByteArrayLiteral("?") : b;
        i += n;
    }
    return bytes;
}

// A line break inside a text would split its field; it is written as a blank.
QString singleLine(QString text) {
    // CR LF is replaced first, so that one line break becomes one blank rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QByteArray numberField(int n) {
    // 5 gives " 5 " and -5 gives "-5 ".
    return (n < 0 ? QByteArray() : QByteArrayLiteral(" ")) + QByteArray::number(n) + ' ';
}

QByteArray textField(const QString& text) {
    QString t = singleLine(text);
    if (t.contains(u',') || t.contains(u'"')) {
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        t = u'"' + t + u'"';
    }
    return encode(t);
}

// Numbers in print zones: each starts at the next column that is 1 more than
// a multiple of 14.
QByteArray printZones(std::initializer_list<int> numbers) {
    QByteArray line;
    for (int n : numbers) {
        if (!line.isEmpty()) {
            // Rounds up to a multiple of 14: after " 2003 " (6 bytes), the next field starts at
            // byte 14, which is column 15.
            const qsizetype next = (line.size() + kPrintZone - 1) / kPrintZone * kPrintZone;
            line += QByteArray(next - line.size(), ' ');
        }
        line += numberField(n);
    }
    return line;
}

}  // namespace

QString SheetFileError::describe(const QString& path) const {
    if (line > 0) return QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(message);
    return QStringLiteral("%1: %2").arg(path, message);
}

QByteArray sheetFileBytes(const SheetModel& sheet) {
    QByteArray out;
    const auto line = [&out](const QByteArray& content) { out += content + kLineEnd; };
    line(printZones({sheet.SheetDate.year, sheet.SheetDate.month, sheet.SheetDate.day}));
    line(textField(sheet.sheetCenter));
    // The remarks are read back as a whole line: commas and quotes need no care.
    line(encode(singleLine(sheet.sheetRemarks)));
    // At most kMaxSheetGames games are written, and a negative current game writes a count of 0.
    const int games = std::clamp(sheet.currentGame, 0, kMaxSheetGames);
    line(numberField(games));
    for (int g = 1; g <= games; ++g) {
        const SheetGame& game = sheet.game(g);
        for (const QString& cell : game.HitCell) line(textField(cell));
        for (const QString& cell : game.MarkCell) line(textField(cell));
        // Box-major order writes all ten pins of box 0 first, the same order the reader's loops
        // expect.
        for (int box = 0; box < kPinBoxes; ++box) {
            for (int pin = 0; pin < kPins; ++pin)
                line(
                    numberField(game.pinState[static_cast<size_t>(pin)][static_cast<size_t>(box)]));
        }
    }
    return out;
}

bool writeSheetFile(const SheetModel& sheet, QIODevice& device) {
    const QByteArray bytes = sheetFileBytes(sheet);
    // A short write counts as a failure; nothing is flushed or closed here.
    return device.write(bytes) == bytes.size();
}

SheetFileError SaveSheetFile(const SheetModel& sheet, const QString& path) {
    const base::safefile::ReplaceResult saved =
        base::safefile::replaceFile(path, sheetFileBytes(sheet));
    // Once the new file is in place the sheet is saved; a later step that
    // failed (the folder sync) is told in the message.
    if (saved.replaced) return {SheetFileError::Kind::None, 0, saved.error};
    return {SheetFileError::Kind::CannotWrite, 0, saved.error};
}

QString suggestedSheetFileName(const SheetDateValue& date) {
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    // A year of 2003 gives "03"; no extension is added.
    return u'B' + QString::number(date.year).right(2) + twoDigits(date.month) +
           twoDigits(date.day) + u'0';
}

bool isSheetFileName(const QString& name) {
    // The match can be anywhere in the name, so "a.dat.txt" passes and ".DAT" does not.
    return name.contains(QStringLiteral(".dat"), Qt::CaseSensitive);
}

QString sheetFileFilter() {
    return QStringLiteral("データ (*.dat);;全て(*.*)");
}

bool isResultsDataFile(const base::AppSettings& settings, const QString& path) {
    // Builds the list of data files again on each call; a ResultsDataFiles object keeps the list
    // for testing many paths.
    return ResultsDataFiles(settings).contains(path);
}

ResultsDataFiles::ResultsDataFiles(const base::AppSettings& settings) {
    const auto add = [this](const QString& file) {
        const QFileInfo info(file);
        // The canonical path is empty for a missing file, so the absolute path is kept as well.
        files_.append({info.exists(), info.canonicalFilePath(), info.absoluteFilePath()});
    };
    if (!settings.dataFilePath.isEmpty()) add(settings.dataFilePath);
    for (const QString& name : settings.dataFileNames) {
        // Blank names are skipped, and other names are trimmed before they are joined with the
        // data directory.
        if (!name.trimmed().isEmpty())
            add(base::resultsDataFilePath(settings.dataDirectory, name.trimmed()));
    }
}

bool ResultsDataFiles::contains(const QString& path) const {
    const QFileInfo chosen(path);
    const bool exists = chosen.exists();
    const QString canonical = exists ? chosen.canonicalFilePath() : QString();
    const QString absolute = chosen.absoluteFilePath();
    for (const Known& file : files_) {
        // The test reads as (file.exists && exists) ? ... : ..., so two existing files are
        // compared by canonical path and any other pair by absolute path.
        if (file.exists && exists ? file.canonical == canonical : file.absolute == absolute)
            return true;
    }
    return false;
}

}  // namespace sheet
