#include "exchange/ScoreCsvFormat.h"

#include "exchange/Csv.h"
#include "exchange/FieldRules.h"

namespace exchange {

namespace importing {

namespace {

constexpr int kMaxScore = 300;

bool isHeading(QStringView field) {
    return field.trimmed().startsWith(QLatin1String("date"), Qt::CaseInsensitive);
}

// YYYY-MM-DD or YYYY/MM/DD; false when the text is no such date.
bool parseDate(QStringView text, results::ResultRecord& entry) {
    // The text must be exactly 10 characters with the same separator at places 4 and 7, so
    // "2024/05-01" is refused.
    if (text.size() != 10 || (text[4] != u'-' && text[4] != u'/') || text[7] != text[4])
        return false;
    const int year = fieldrules::digitsValue(text.mid(0, 4), 4);
    const int month = fieldrules::digitsValue(text.mid(5, 2), 2);
    const int day = fieldrules::digitsValue(text.mid(8, 2), 2);
    // The entry is changed only after the date is known to be one a calendar has.
    if (!fieldrules::isCalendarDate(year, month, day)) return false;
    entry.year = year;
    entry.month = month;
    entry.day = day;
    return true;
}

CsvLine refusedLine(Refusal refusal) {
    CsvLine line;
    line.kind = CsvLineKind::Refused;
    line.refusal = std::move(refusal);
    return line;
}

}  // namespace

// For example, "2024-05-01, 180, 200,," becomes a date and two scores. An empty cell between
// scores is kept and then checked as a score.
CsvLine parseCsvRecord(QStringList fields, int lineNumber) {
    for (QString& f : fields) f = f.trimmed();
    // A spreadsheet pads short rows with empty cells.
    while (!fields.isEmpty() && fields.last().isEmpty()) fields.removeLast();
    if (fields.isEmpty()) return {};
    if (lineNumber == 1 && isHeading(fields.first())) return {};
    CsvLine result;
    result.kind = CsvLineKind::Entry;
    if (!parseDate(fields.first(), result.entry))
        return refusedLine({RefusalKind::NotADate, 0, fields.first()});
    const qsizetype games = fields.size() - 1;
    if (games < 1) return refusedLine({RefusalKind::NoScores, 0, {}});
    if (games > results::kMaxEntryGames)
        return refusedLine({RefusalKind::TooManyScores, static_cast<int>(games), {}});
    for (qsizetype g = 0; g < games; ++g) {
        const QString& field = fields.at(g + 1);
        const int score = fieldrules::digitsValue(field, 3);
        // The refusal carries the 1-based game number and the field's text.
        if (score < 0 || score > kMaxScore)
            return refusedLine({RefusalKind::BadScore, static_cast<int>(g + 1), field});
        result.entry.scores[static_cast<size_t>(g)] = score;
    }
    // gameCount is set only after every score passes. The counters keep their zero from the
    // default entry.
    result.entry.gameCount = static_cast<int16_t>(games);
    return result;
}

CsvLine parseCsvLine(QStringView text, int lineNumber) {
    // Only the first record of the text is used.
    csv::Reader reader(text.toUtf8());
    csv::Record record;
    if (!reader.next(&record)) return {};
    if (record.unclosedQuote) return refusedLine({RefusalKind::UnclosedQuote, 0, {}});
    return parseCsvRecord(record.fields, lineNumber);
}

// Blank lines and the heading are dropped. Refused records still become Inputs carrying their
// refusal and their line number.
QList<Input> csvInputs(const QString& file, const QByteArray& bytes) {
    QList<Input> inputs;
    csv::Reader reader(bytes);
    csv::Record record;
    while (reader.next(&record)) {
        const CsvLine parsed = record.unclosedQuote
                                   ? refusedLine({RefusalKind::UnclosedQuote, 0, {}})
                                   : parseCsvRecord(std::move(record.fields), record.line);
        if (parsed.kind == CsvLineKind::Blank) continue;
        Input input;
        input.file = file;
        input.line = record.line;
        input.refusal = parsed.refusal;
        input.entry = parsed.entry;
        inputs.append(input);
    }
    return inputs;
}

}  // namespace importing

QString ScoreCsvFormat::filter() const {
    return QStringLiteral("日付・スコアCSV (*.csv *.txt)");
}

qint64 ScoreCsvFormat::maxBytes() const {
    return importing::kMaxCsvFileBytes;
}

bool ScoreCsvFormat::recognises(const QByteArray& bytes) const {
    const QStringList first = csv::firstRecord(bytes);
    if (first.isEmpty()) return false;
    return first.size() > 1 || first.first().startsWith(QLatin1String("date"), Qt::CaseInsensitive);
}

QList<importing::Input> ScoreCsvFormat::read(const QString& file, const QByteArray& bytes,
                                             const ReadContext& context) const {
    (void)context;
    return importing::csvInputs(file, bytes);
}

}  // namespace exchange
