/*
 * Holds the one list of exchange formats, built once as function statics, and answers every lookup
 * by walking it in order: by name, by content, by the suffix of a file to be written, for the
 * largest readable size and for the dialogs' filters. The list's order is the order of
 * recognition, so the earlier format wins a file that two would claim. Content that no format
 * recognises falls back to the score sheet format.
 */
#include "exchange/Formats.h"

#include <QFileInfo>
#include <algorithm>

#include "exchange/ResultsCsvFormat.h"
#include "exchange/ResultsDataFormat.h"
#include "exchange/ScoreCsvFormat.h"
#include "exchange/SheetFormat.h"
#include "exchange/WorkbookFormat.h"

namespace exchange {

namespace {

// The score sheet: the reader of last resort, which says why a file is none.
const SheetFormat& sheetFormat() {
    // Shared by the list and by the fallback of formatOfContent, so both refer to the same object.
    static const SheetFormat sheet;
    return sheet;
}

// The patterns of a filter "NAME (*.a *.b)".
QStringList patternsOf(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    // A filter without a bracketed pattern list gives no patterns; for example "CSV (*.csv *.txt)"
    // gives "*.csv" and "*.txt".
    if (open < 0 || close < open) return {};
    return filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

const QList<const Format*>& formats() {
    // The order of recognition: the results CSV's heading before any CSV,
    // the results file's lone count before the sheet's three numbers.
    static const ResultsCsvFormat resultsCsv;
    static const ScoreCsvFormat scoreCsv;
    static const ResultsDataFormat resultsData;
    static const WorkbookFormat workbook;
    static const QList<const Format*> all{&resultsCsv, &scoreCsv, &resultsData, &sheetFormat(),
                                          &workbook};
    return all;
}

const Format* formatNamed(const QString& name) {
    for (const Format* f : formats())
        if (f->name() == name) return f;
    return nullptr;
}

const Format& formatOfContent(const QByteArray& bytes) {
    for (const Format* f : formats())
        if (f->canRead() && f->recognises(bytes)) return *f;
    return sheetFormat();
}

const Format* formatForWriting(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix();
    for (const Format* f : formats())
        if (f->canWrite() && suffix.compare(f->suffix(), Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

qint64 largestReadableBytes() {
    qint64 largest = 0;
    for (const Format* f : formats())
        if (f->canRead()) largest = std::max(largest, f->maxBytes());
    return largest;
}

QString importFilter() {
    QStringList every;
    QStringList each;
    for (const Format* f : formats()) {
        if (!f->canRead()) continue;
        each << f->filter();
        for (const QString& p : patternsOf(f->filter()))
            if (!every.contains(p)) every << p;
    }
    return QStringLiteral("取り込めるファイル (%1);;").arg(every.join(u' ')) + each.join(";;") +
           QStringLiteral(";;全て(*.*)");
}

QString exportFilter() {
    QStringList each;
    for (const Format* f : formats())
        if (f->canWrite()) each << f->filter();
    return each.join(";;");
}

}  // namespace exchange
