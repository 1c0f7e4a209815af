#include "results/ResultsFormat.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "base/Excerpt.h"

namespace results {

namespace {

constexpr std::string_view kStatisticsMarker = "\\";
constexpr std::string_view kEndMarker = "&";

// A blank, a tab, a line end, a vertical tab or a form feed (the characters
// from '\t' to '\r').
bool isBlank(char c) {
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// A value as QByteArray::toLongLong reads it; the plain form (an optional
// minus sign and up to 18 digits) is worked out here without a copy.
bool toNumber(std::string_view value, long long* out) {
    const bool negative = !value.empty() && value.front() == '-';
    const std::string_view digits = negative ? value.substr(1) : value;
    if (!digits.empty() && digits.size() <= 18) {
        long long n = 0;
        bool plain = true;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                plain = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (plain) {
            *out = negative ? -n : n;
            return true;
        }
    }
    // A control character (a NUL, say) inside the value is no number: Qt's
    // conversion would stop at a NUL and take the digits before it.
    for (const char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    bool ok = false;
    *out = QByteArray(value.data(), static_cast<qsizetype>(value.size())).toLongLong(&ok);
    return ok;
}

// A bad value as a message shows it: a short, printable excerpt.
QString shown(std::string_view value) {
    return base::excerptOfBytes(value);
}

// Hands out the file's values one by one: a line holds one value, or several
// separated by commas. Lines end in LF, with or without a CR before it; a
// final line end does not start another line.
class ValueReader {
  public:
    explicit ValueReader(QByteArrayView data)
        : begin_(data.data()), cursor_(data.data()), end_(data.data() + data.size()) {}

    // The next value with the blanks around it removed; false at the end.
    bool next(std::string_view* value) {
        if (!inLine_) {
            if (cursor_ == end_) {
                line_ = lineIndex_ + 1;
                return false;
            }
            // Lines are short: one pass finds the line end and any comma.
            const char* lf = cursor_;
            bool comma = false;
            while (lf != end_ && *lf != '\n') comma |= *lf++ == ',';
            valueStart_ = cursor_;
            lineEnd_ = lf != cursor_ && lf[-1] == '\r' ? lf - 1 : lf;
            commas_ = comma;
            cursor_ = lf != end_ ? lf + 1 : end_;
            line_ = ++lineIndex_;
            inLine_ = true;
        }
        const char* from = valueStart_;
        const char* to = lineEnd_;
        if (commas_) {
            if (const auto* comma =
                    static_cast<const char*>(std::memchr(from, ',', std::size_t(to - from)))) {
                to = comma;
                valueStart_ = comma + 1;
            } else {
                inLine_ = false;
            }
        } else {
            inLine_ = false;
        }
        while (from != to && isBlank(*from)) ++from;
        while (to != from && isBlank(to[-1])) --to;
        *value = std::string_view(from, std::size_t(to - from));
        return true;
    }

    // A line in the form the file writes a number in (a blank or a minus
    // sign, up to 18 digits, a blank, CR LF) read at once: true with its value,
    // or false, with nothing consumed, for any other line. It reads what next()
    // and toNumber() would, only sooner.
    bool nextPlainNumber(long long* out) {
        if (inLine_) return false;
        const char* p = cursor_;
        if (p == end_) return false;
        const bool negative = *p == '-';
        if (negative || *p == ' ') ++p;
        const char* digits = p;
        long long n = 0;
        while (p != end_ && p - digits < 18 && static_cast<unsigned char>(*p - '0') < 10)
            n = n * 10 + (*p++ - '0');
        if (p == digits || end_ - p < 3 || p[0] != ' ' || p[1] != '\r' || p[2] != '\n')
            return false;
        cursor_ = p + 3;
        line_ = ++lineIndex_;
        *out = negative ? -n : n;
        return true;
    }

    // A line just as the writer writes a number (see putNumber): a blank, or
    // the minus sign of a number below 0, the digits without a leading zero,
    // a blank, CR LF. True with its value, or false with nothing consumed.
    bool nextWrittenNumber(long long* out) {
        if (inLine_ || end_ - cursor_ < 5) return false;
        const char* p = cursor_;
        const bool negative = *p == '-';
        if (!negative && *p != ' ') return false;
        const char* digits = ++p;
        long long n = 0;
        while (p != end_ && p - digits < 18 && static_cast<unsigned char>(*p - '0') < 10)
            n = n * 10 + (*p++ - '0');
        const auto length = p - digits;
        if (length == 0 || (length > 1 && *digits == '0') || (negative && n == 0)) return false;
        if (end_ - p < 3 || p[0] != ' ' || p[1] != '\r' || p[2] != '\n') return false;
        cursor_ = p + 3;
        line_ = ++lineIndex_;
        *out = negative ? -n : n;
        return true;
    }

    // A line of just `marker` and CR LF read at once: true, or false with
    // nothing consumed.
    bool nextMarkerLine(char marker) {
        if (inLine_ || end_ - cursor_ < 3 || cursor_[0] != marker || cursor_[1] != '\r' ||
            cursor_[2] != '\n')
            return false;
        cursor_ += 3;
        line_ = ++lineIndex_;
        return true;
    }

    // Where the reader is, to come back to (between lines only).
    struct Position {
        const char* cursor;
        int lineIndex;
        int line;
    };
    Position position() const { return {cursor_, lineIndex_, line_}; }
    void moveTo(const Position& p) {
        cursor_ = p.cursor;
        lineIndex_ = p.lineIndex;
        line_ = p.line;
        inLine_ = false;
    }

    // Where the next line starts, from the start of the data; -1 while values
    // of the current line are still due.
    qsizetype nextLineOffset() const { return inLine_ ? -1 : cursor_ - begin_; }
    // Whether every line has been read.
    bool atEnd() const { return !inLine_ && cursor_ == end_; }

    // The line of the value read last (one past the last line at the end).
    int line() const { return line_; }
    // The line the next value comes from.
    int nextLine() const { return inLine_ ? lineIndex_ : lineIndex_ + 1; }

  private:
    const char* begin_;                 // the start of the data
    const char* cursor_;                // the start of the next line
    const char* end_;                   // the end of the data
    const char* valueStart_ = nullptr;  // the next value of the current line
    const char* lineEnd_ = nullptr;     // the end of the current line, without its CR
    bool inLine_ = false;               // values of the current line are still due
    bool commas_ = false;               // the current line holds a comma
    int lineIndex_ = 0;
    int line_ = 0;
};

class EntryParser {
  public:
    EntryParser(QByteArrayView data, ParsedResults& result) : reader_(data), result_(result) {}

    ValueReader& reader() { return reader_; }

    // Fails the parse with `error` at the current line.
    bool fail(ResultsError error, const QString& detail) {
        result_.problem.error = error;
        result_.problem.line = reader_.line();
        result_.problem.detail = detail;
        return false;
    }

    bool number(const char* what, long long min, long long max, long long* out) {
        long long n = 0;
        if (!reader_.nextPlainNumber(&n) && !anyNumber(what, &n)) return false;
        if (n < min || n > max) {
            return fail(ResultsError::Unreadable,
                        QStringLiteral("%1 %2 is out of range").arg(QLatin1String(what)).arg(n));
        }
        *out = n;
        return true;
    }

    // A number written in any form the reader takes.
    bool anyNumber(const char* what, long long* out) {
        std::string_view value;
        if (!reader_.next(&value)) {
            return fail(ResultsError::Unreadable,
                        QStringLiteral("the file ends where %1 is due").arg(QLatin1String(what)));
        }
        if (!toNumber(value, out)) {
            return fail(
                ResultsError::Unreadable,
                QStringLiteral("expected %1, found \"%2\"").arg(QLatin1String(what), shown(value)));
        }
        return true;
    }

    bool integer(const char* what, int* out) {
        long long n = 0;
        if (!number(what, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &n))
            return false;
        *out = static_cast<int>(n);
        return true;
    }

    bool shortInteger(const char* what, int16_t* out) {
        long long n = 0;
        if (!number(what, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(),
                    &n))
            return false;
        *out = static_cast<int16_t>(n);
        return true;
    }

    bool marker(std::string_view* value) {
        if (reader_.next(value)) return true;
        return fail(ResultsError::Unreadable, QStringLiteral("the file ends inside an entry"));
    }

    // An entry whose lines stand just as the writer writes them, read in one
    // go: true with the entry, or false with nothing consumed (the entry is
    // then read value by value, which tells what is wrong with it, if
    // anything).
    bool writtenEntry(ResultRecord* out) {
        const ValueReader::Position start = reader_.position();
        const auto value = [&](long long min, long long max, auto* field) {
            long long n = 0;
            if (!reader_.nextWrittenNumber(&n) || n < min || n > max) return false;
            *field = static_cast<std::remove_pointer_t<decltype(field)>>(n);
            return true;
        };
        constexpr long long kIntMin = std::numeric_limits<int>::min();
        constexpr long long kIntMax = std::numeric_limits<int>::max();
        constexpr long long kShortMin = std::numeric_limits<int16_t>::min();
        constexpr long long kShortMax = std::numeric_limits<int16_t>::max();
        ResultRecord r;
        bool ok = value(kIntMin, kIntMax, &r.year) && value(kIntMin, kIntMax, &r.month) &&
                  value(kIntMin, kIntMax, &r.day) && value(0, kMaxEntryGames, &r.gameCount);
        for (int g = 0; ok && g < r.gameCount; ++g)
            ok = value(kIntMin, kIntMax, &r.scores[static_cast<size_t>(g)]);
        ok = ok && reader_.nextMarkerLine('\\') && value(kShortMin, kShortMax, &r.noHeadCount) &&
             value(kIntMin, kIntMax, &r.pocketCount) && value(kIntMin, kIntMax, &r.brooklynCount) &&
             value(kIntMin, kIntMax, &r.centerCount) &&
             value(kIntMin, kIntMax, &r.gutterFoulCount) &&
             value(kIntMin, kIntMax, &r.strikeCount) && value(kIntMin, kIntMax, &r.spareCount) &&
             value(kShortMin, kShortMax, &r.splitCount) &&
             value(kIntMin, kIntMax, &r.openFrameCount) && reader_.nextMarkerLine('&');
        if (!ok) {
            reader_.moveTo(start);
            return false;
        }
        *out = r;
        return true;
    }

    bool entry(ResultRecord* r) {
        if (writtenEntry(r)) return true;
        // Read, but not as the writer writes it: writing it changes its lines.
        asWritten_ = false;
        if (!integer("the year", &r->year) || !integer("the month", &r->month) ||
            !integer("the day", &r->day) || !shortInteger("the game count", &r->gameCount))
            return false;
        if (r->gameCount < 0 || r->gameCount > kMaxEntryGames) {
            return fail(ResultsError::Unreadable,
                        QStringLiteral("an entry of %1 games (0 to %2 allowed)")
                            .arg(r->gameCount)
                            .arg(kMaxEntryGames));
        }
        for (int g = 0; g < r->gameCount; ++g) {
            if (!integer("a score", &r->scores[static_cast<size_t>(g)])) return false;
        }
        std::string_view text;
        if (!marker(&text)) return false;
        if (text == kStatisticsMarker) {
            if (!shortInteger("the no-head count", &r->noHeadCount) ||
                !integer("the pocket count", &r->pocketCount) ||
                !integer("the Brooklyn count", &r->brooklynCount) ||
                !integer("the centre count", &r->centerCount) ||
                !integer("the gutter/foul count", &r->gutterFoulCount) ||
                !integer("the strike count", &r->strikeCount) ||
                !integer("the spare count", &r->spareCount) ||
                !shortInteger("the split count", &r->splitCount) ||
                !integer("the open-frame count", &r->openFrameCount) || !marker(&text))
                return false;
        }
        if (text != kEndMarker) {
            return fail(ResultsError::Malformed,
                        QStringLiteral("expected the end-of-entry marker \"&\", found \"%1\"")
                            .arg(shown(text)));
        }
        return true;
    }

    // Whether every value read so far stands just as the writer writes it.
    bool asWritten() const { return asWritten_; }

  private:
    ValueReader reader_;
    ParsedResults& result_;
    bool asWritten_ = true;
};

// A number as the file writes it: a blank (or its minus sign), the digits, a
// blank and the line end.
std::size_t numberLength(long long n) {
    unsigned long long m =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::size_t digits = 1;
    while (m >= 10) {
        m /= 10;
        ++digits;
    }
    return digits + 4;
}

char* putNumber(char* out, long long n) {
    if (n >= 0) *out++ = ' ';
    out = std::to_chars(out, out + 20, n).ptr;
    *out++ = ' ';
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

char* putMarker(char* out, char marker) {
    *out++ = marker;
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// The numbers of an entry in file order: the date, the game count, the
// scores, then (after the statistics marker) the nine counters.
struct EntryNumbers {
    std::array<long long, 4> head;
    int games;
    std::array<long long, 9> counters;
};

EntryNumbers numbersOf(const ResultRecord& r) {
    return {{r.year, r.month, r.day, r.gameCount},
            std::clamp<int>(r.gameCount, 0, kMaxEntryGames),
            {r.noHeadCount, r.pocketCount, r.brooklynCount, r.centerCount, r.gutterFoulCount,
             r.strikeCount, r.spareCount, r.splitCount, r.openFrameCount}};
}

}  // namespace

ParsedResults parseResultsData(QByteArrayView data, ResultsStore& store,
                               std::vector<int>* entryLines) {
    ParsedResults result;
    EntryParser parser(data, result);
    // Whatever the store held before is no longer as read.
    store.keepAsRead({});
    std::string_view first;
    if (!parser.reader().next(&first)) {
        parser.fail(ResultsError::Unreadable, QStringLiteral("the file is empty"));
        store.RecordCount = 0;
        store.partial = true;
        return result;
    }
    store.partial = false;
    store.cutAtCapacity = false;
    if (first.empty()) {
        result.newFile = true;
        store.RecordCount = 0;
        return result;
    }
    long long count = 0;
    if (!toNumber(first, &count) || count < 0 || count > std::numeric_limits<int>::max()) {
        parser.fail(ResultsError::Unreadable,
                    QStringLiteral("expected the entry count, found \"%1\"").arg(shown(first)));
        store.RecordCount = 0;
        store.partial = true;
        return result;
    }
    // The entries start on the line after the count (a writer writes the
    // count again, whatever its form).
    const qsizetype entriesBegin = parser.reader().nextLineOffset();
    for (int i = 0; i < count; ++i) {
        if (i >= store.slotCount()) {  // a store without slots
            result.cutAtCapacity = true;
            break;
        }
        ResultRecord record;
        if (entryLines) entryLines->push_back(parser.reader().nextLine());
        if (!parser.entry(&record)) {
            store.RecordCount = i;
            store.partial = true;
            return result;
        }
        store.at(i) = record;
        if (i == store.MaxData()) {
            result.cutAtCapacity = true;
            break;
        }
    }
    if (result.cutAtCapacity) {
        store.RecordCount = std::max(0, store.MaxData());
        store.partial = true;
        store.cutAtCapacity = true;
    } else {
        store.RecordCount = static_cast<int>(count);
        if (entriesBegin >= 0 && parser.asWritten() && parser.reader().atEnd()) {
            result.entriesAsWritten = true;
            result.entriesBegin = static_cast<std::size_t>(entriesBegin);
        }
    }
    return result;
}

qint64 declaredEntryCount(QByteArrayView data) {
    ValueReader reader(data);
    std::string_view first;
    if (!reader.next(&first)) return -1;
    if (first.empty()) return 0;
    long long count = 0;
    if (!toNumber(first, &count) || count < 0 || count > std::numeric_limits<int>::max()) return -1;
    return count;
}

namespace {

std::size_t entrySize(const ResultRecord& r) {
    const EntryNumbers e = numbersOf(r);
    std::size_t size = 6;  // the two marker lines
    for (long long n : e.head) size += numberLength(n);
    for (int g = 0; g < e.games; ++g) size += numberLength(r.scores[static_cast<size_t>(g)]);
    for (long long n : e.counters) size += numberLength(n);
    return size;
}

char* putEntry(char* p, const ResultRecord& r) {
    const EntryNumbers e = numbersOf(r);
    for (long long n : e.head) p = putNumber(p, n);
    for (int g = 0; g < e.games; ++g) p = putNumber(p, r.scores[static_cast<size_t>(g)]);
    p = putMarker(p, '\\');
    for (long long n : e.counters) p = putNumber(p, n);
    return putMarker(p, '&');
}

// The entries whose lines are copied from the bytes they were read from:
// those lines are what putEntry() would write for them (the reader kept them
// only so).
int entriesCopied(const ResultsStore& store) {
    const EntriesAsRead& asRead = store.asRead();
    return asRead.kept() && store.RecordCount >= asRead.count ? asRead.count : 0;
}

QByteArrayView copiedLines(const ResultsStore& store) {
    const EntriesAsRead& asRead = store.asRead();
    return QByteArrayView(asRead.bytes).sliced(static_cast<qsizetype>(asRead.begin));
}

std::size_t formattedSize(const ResultsStore& store) {
    std::size_t size = numberLength(store.RecordCount);
    const int copied = entriesCopied(store);
    if (copied > 0) size += static_cast<std::size_t>(copiedLines(store).size());
    for (int i = copied; i < store.RecordCount; ++i) size += entrySize(store.at(i));
    return size;
}

char* putEntries(char* p, const ResultsStore& store) {
    p = putNumber(p, store.RecordCount);
    const int copied = entriesCopied(store);
    if (copied > 0) {
        const QByteArrayView lines = copiedLines(store);
        std::memcpy(p, lines.data(), static_cast<std::size_t>(lines.size()));
        p += lines.size();
    }
    for (int i = copied; i < store.RecordCount; ++i) p = putEntry(p, store.at(i));
    return p;
}

}  // namespace

QByteArray formatResultsData(const ResultsStore& store) {
    // The exact size first, so that the bytes are written in one piece.
    QByteArray out(static_cast<qsizetype>(formattedSize(store)), Qt::Uninitialized);
    [[maybe_unused]] const char* end = putEntries(out.data(), store);
    Q_ASSERT(end == out.constData() + out.size());
    return out;
}

base::LargeBlock formatResultsBlock(const ResultsStore& store) {
    base::LargeBlock out(formattedSize(store));
    [[maybe_unused]] const char* end = putEntries(out.data(), store);
    Q_ASSERT(end == out.data() + out.size());
    return out;
}

bool writeResultsData(QIODevice& device, const ResultsStore& store) {
    const QByteArray bytes = formatResultsData(store);
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace results
