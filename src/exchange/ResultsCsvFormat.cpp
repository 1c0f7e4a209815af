/*
 * Reads and writes the results as CSV whose heading names its columns. On reading, the first
 * record that is not blank becomes a Columns map from each lower-cased name to its place. Each
 * later record that is not blank becomes one Input: it is refused for an unclosed quote, and
 * otherwise RowReader looks its fields up by name and either fills the entry or returns the first
 * refusal it meets. On writing, appendHeading and appendRow build the whole text in one
 * std::string. Both walk kCounters, so the counter columns are written in the same order in the
 * heading and in each row.
 */
#include "exchange/ResultsCsvFormat.h"

#include <QHash>
#include <array>

#include "exchange/Csv.h"
#include "exchange/FieldRules.h"
#include "exchange/ScoreCsvFormat.h"
#include "results/Average.h"

namespace exchange {

namespace {

using importing::RefusalKind;
using results::ResultRecord;

constexpr int kMaxScore = 300;
// 32767 is the largest int16_t value, so capping every counter here keeps the narrowing in
// setCounter from wrapping for the two int16_t fields.
constexpr int kMaxCounter = 32767;

// The nine counters in the columns' order, with their names.
struct Counter {
    const char* name;
    int ResultRecord::*wide;
    int16_t ResultRecord::*narrow;
};
// Reading finds counters by name, so this order only sets the columns' order on writing.
constexpr std::array<Counter, 9> kCounters{{
    {"strike", &ResultRecord::strikeCount, nullptr},
    {"spare", &ResultRecord::spareCount, nullptr},
    {"open", &ResultRecord::openFrameCount, nullptr},
    {"split", nullptr, &ResultRecord::splitCount},
    {"pocket", &ResultRecord::pocketCount, nullptr},
    {"brooklyn", &ResultRecord::brooklynCount, nullptr},
    {"center", &ResultRecord::centerCount, nullptr},
    {"nohead", nullptr, &ResultRecord::noHeadCount},
    {"gutterfoul", &ResultRecord::gutterFoulCount, nullptr},
}};

// Reads through whichever member pointer the row sets, widening an int16_t counter to int.
int counterOf(const ResultRecord& r, const Counter& c) {
    return c.wide ? r.*c.wide : r.*c.narrow;
}

// Callers pass values already checked against 0..kMaxCounter, so the int16_t cast keeps the value.
void setCounter(ResultRecord& r, const Counter& c, int value) {
    if (c.wide)
        r.*c.wide = value;
    else
        r.*c.narrow = static_cast<int16_t>(value);
}

// Game 3 gives "s3", the same name that appendHeading writes as ",s" followed by the number.
QString scoreColumn(int game) {
    return QStringLiteral("s%1").arg(game);
}

// The columns a heading names: each name (in lower case) with its place.
class Columns {
  public:
    // Blank names are passed over, and when a name repeats the first place wins. For example, "
    // Year ,month,YEAR" maps year to 0 and month to 1.
    explicit Columns(const QStringList& heading) {
        for (qsizetype i = 0; i < heading.size(); ++i) {
            const QString name = heading.at(i).trimmed().toLower();
            if (!name.isEmpty() && !places_.contains(name)) places_.insert(name, int(i));
        }
        // The count includes blank and repeated names, so RowReader treats only the fields past
        // the heading's full width as extra.
        count_ = static_cast<int>(heading.size());
    }
    bool has(const QString& name) const { return places_.contains(name); }
    // The place of the column, -1 when the heading does not name it.
    int place(const QString& name) const { return places_.value(name, -1); }
    int count() const { return count_; }

  private:
    QHash<QString, int> places_;
    int count_ = 0;
};

// These five are the columns that recognises requires before it takes a file as results CSV.
bool namesResultColumns(const Columns& columns) {
    for (const char* name : {"year", "month", "day", "games", "s1"})
        if (!columns.has(QLatin1String(name))) return false;
    return true;
}

// Reads one row into an entry; the refusal says why it cannot be one.
class RowReader {
  public:
    RowReader(const Columns& columns, const QStringList& fields)
        : columns_(columns), fields_(fields) {}

    // The checks run in order and the first failure is returned: extra fields, then year, month,
    // day and games, then the scores, then the counters.
    importing::Refusal read(ResultRecord& r) {
        // Empty cells past the heading are allowed, since a spreadsheet may pad rows. Only a
        // non-blank one refuses, and the refusal reports the row's width and the heading's width.
        for (qsizetype i = columns_.count(); i < fields_.size(); ++i) {
            if (!fields_.at(i).trimmed().isEmpty())
                return {RefusalKind::ExtraFields, int(fields_.size()), {}, {}, 0, columns_.count()};
        }
        int games = 0;
        // The day is only checked to lie in 1..31, with no calendar check, so 31 February passes
        // here.
        if (!number("year", 1, 9999, 4, &r.year) || !number("month", 1, 12, 2, &r.month) ||
            !number("day", 1, 31, 2, &r.day) ||
            !number("games", 0, results::kMaxEntryGames, 2, &games))
            return refusal_;
        // games has already been checked against 0..kMaxEntryGames, so the narrowing keeps its
        // value.
        r.gameCount = static_cast<int16_t>(games);
        for (int g = 1; g <= results::kMaxEntryGames; ++g) {
            const QString column = scoreColumn(g);
            if (g <= games) {
                if (!number(column, 0, kMaxScore, 3, &r.scores[static_cast<size_t>(g - 1)]))
                    return refusal_;
            } else if (!field(column).isEmpty()) {
                return {RefusalKind::ScoreBeyondGames, games, {}, column};
            }
        }
        for (const Counter& c : kCounters) {
            const QString column = QLatin1String(c.name);
            int value = 0;
            // A counter the heading does not name is 0, as for an older entry.
            if (columns_.has(column) && !number(column, 0, kMaxCounter, 5, &value)) return refusal_;
            setCounter(r, c, value);
        }
        // A default refusal is what the reader returns when every check passes.
        return {};
    }

  private:
    QString field(const QString& column) const {
        const int place = columns_.place(column);
        // Returns an empty string when the heading does not name the column, and also when this
        // row is shorter than the heading.
        return place >= 0 && place < fields_.size() ? fields_.at(place).trimmed() : QString();
    }

    // A failure keeps the field's text, the column and the allowed range in refusal_ and leaves
    // *out unchanged. Any value that digitsValue gives outside low..high fails, whatever the text
    // was.
    bool number(const QString& column, int low, int high, int maxDigits, int* out) {
        const QString text = field(column);
        const int value = fieldrules::digitsValue(text, maxDigits);
        if (value < low || value > high) {
            refusal_ = {RefusalKind::BadValue, 0, text, column, low, high};
            return false;
        }
        *out = value;
        return true;
    }

    // These are references, so a RowReader must not outlive the Columns and fields it was built
    // from; read uses it only as a temporary.
    const Columns& columns_;
    const QStringList& fields_;
    importing::Refusal refusal_;
};

}  // namespace

QString ResultsCsvFormat::filter() const {
    return QStringLiteral("成績CSV (*.csv)");
}

qint64 ResultsCsvFormat::maxBytes() const {
    return importing::kMaxCsvFileBytes;
}

bool ResultsCsvFormat::recognises(const QByteArray& bytes) const {
    return namesResultColumns(Columns(csv::firstRecord(bytes)));
}

// The heading record itself never becomes an Input. A file with a heading and no rows gives an
// empty list.
QList<importing::Input> ResultsCsvFormat::read(const QString& file, const QByteArray& bytes,
                                               const ReadContext& context) const {
    (void)context;
    QList<importing::Input> inputs;
    csv::Reader reader(bytes);
    csv::Record record;
    std::optional<Columns> columns;
    while (reader.next(&record)) {
        if (record.isBlank()) continue;
        if (!columns) {
            columns.emplace(record.fields);
            continue;
        }
        importing::Input input;
        input.file = file;
        input.line = record.line;
        // A record with an unclosed quote is refused before its fields are looked at.
        if (record.unclosedQuote)
            input.refusal = {RefusalKind::UnclosedQuote, 0, {}};
        else
            input.refusal = RowReader(*columns, record.fields).read(input.entry);
        inputs.append(input);
    }
    return inputs;
}

WriteResult ResultsCsvFormat::write(const results::ResultsStore& store) const {
    std::string out;
    // The reserve is an estimate of about 160 bytes a row plus room for the heading; it only saves
    // regrowing the string.
    out.reserve(static_cast<std::size_t>(store.RecordCount) * 160 + 256);
    resultscsv::appendHeading(out);
    // Rows are numbered from 1 in the no column, which read does not take back.
    for (int i = 0; i < store.RecordCount; ++i) resultscsv::appendRow(out, i + 1, store.at(i));
    return {QByteArray(out.data(), static_cast<qsizetype>(out.size())), {}};
}

void resultscsv::appendHeading(std::string& out) {
    // This order must match appendRow field for field: no, date, games, the scores, the counters,
    // then average.
    out += "no,year,month,day,games";
    for (int g = 1; g <= results::kMaxEntryGames; ++g) {
        out += ",s";
        csv::appendNumber(out, g);
    }
    for (const Counter& c : kCounters) {
        out += ',';
        out += c.name;
    }
    out += ",average\n";
}

void resultscsv::appendRow(std::string& out, int number, const ResultRecord& r) {
    for (long long n : {static_cast<long long>(number), static_cast<long long>(r.year),
                        static_cast<long long>(r.month), static_cast<long long>(r.day),
                        static_cast<long long>(r.gameCount)}) {
        csv::appendNumber(out, n);
        out += ',';
    }
    for (int g = 0; g < results::kMaxEntryGames; ++g) {
        // Scores past gameCount are left as empty cells, so the row passes RowReader's
        // ScoreBeyondGames check when read back.
        if (g < r.gameCount) csv::appendNumber(out, r.scores[static_cast<size_t>(g)]);
        out += ',';
    }
    for (const Counter& c : kCounters) {
        csv::appendNumber(out, counterOf(r, c));
        out += ',';
    }
    char text[results::kCutAverageChars];
    // writeCutAverage returns the end of the text it wrote, so the difference from text is the
    // length appended.
    out.append(text, static_cast<std::size_t>(results::writeCutAverage(r, text) - text));
    out += '\n';
}

}  // namespace exchange
