#include "results/ResultsFormat.h"

#include <QIODevice>
#include <QList>
#include <limits>

namespace {

const QByteArray kStatisticsMarker = QByteArrayLiteral("\\");
const QByteArray kEndMarker = QByteArrayLiteral("&");

// Hands out the file's values one by one: a line holds one value, or several
// separated by commas.
class ValueReader {
  public:
    explicit ValueReader(const QByteArray& data) {
        lines_ = data.split('\n');
        // A final line end does not start another line.
        if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
        for (QByteArray& l : lines_) {
            if (l.endsWith('\r')) l.chop(1);
        }
    }

    // The next value with the blanks around it removed; false at the end.
    bool next(QByteArray* value) {
        if (pending_.isEmpty()) {
            if (index_ >= lines_.size()) {
                line_ = static_cast<int>(lines_.size()) + 1;
                return false;
            }
            line_ = ++index_;
            pending_ = lines_.at(index_ - 1).split(',');
        }
        *value = pending_.takeFirst().trimmed();
        return true;
    }

    // The line of the value read last (one past the last line at the end).
    int line() const { return line_; }

  private:
    QList<QByteArray> lines_;
    QList<QByteArray> pending_;
    qsizetype index_ = 0;
    int line_ = 0;
};

class EntryParser {
  public:
    EntryParser(const QByteArray& data, ParsedResults& result) : reader_(data), result_(result) {}

    ValueReader& reader() { return reader_; }

    // Fails the parse with `error` at the current line.
    bool fail(ResultsError error, const QString& detail) {
        result_.problem.error = error;
        result_.problem.line = reader_.line();
        result_.problem.detail = detail;
        return false;
    }

    bool number(const char* what, long long min, long long max, long long* out) {
        QByteArray value;
        if (!reader_.next(&value)) {
            return fail(ResultsError::Unreadable,
                        QStringLiteral("the file ends where %1 is due").arg(QLatin1String(what)));
        }
        bool ok = false;
        const long long n = value.toLongLong(&ok);
        if (!ok) {
            return fail(ResultsError::Unreadable,
                        QStringLiteral("expected %1, found \"%2\"")
                            .arg(QLatin1String(what), QString::fromLatin1(value)));
        }
        if (n < min || n > max) {
            return fail(ResultsError::Unreadable,
                        QStringLiteral("%1 %2 is out of range").arg(QLatin1String(what)).arg(n));
        }
        *out = n;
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

    bool marker(QByteArray* value) {
        if (reader_.next(value)) return true;
        return fail(ResultsError::Unreadable, QStringLiteral("the file ends inside an entry"));
    }

    bool entry(ResultRecord* r) {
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
        QByteArray text;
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
                            .arg(QString::fromLatin1(text)));
        }
        return true;
    }

  private:
    ValueReader reader_;
    ParsedResults& result_;
};

void appendNumber(QByteArray& out, long long n) {
    if (n >= 0) out += ' ';
    out += QByteArray::number(n);
    out += " \r\n";
}

}  // namespace

ParsedResults ParseResultsData(const QByteArray& data, ResultsStore& store) {
    ParsedResults result;
    EntryParser parser(data, result);
    QByteArray first;
    if (!parser.reader().next(&first)) {
        parser.fail(ResultsError::Unreadable, QStringLiteral("the file is empty"));
        store.RecordCount = 0;
        store.partial = true;
        return result;
    }
    store.partial = false;
    store.cutAtCapacity = false;
    if (first.isEmpty()) {
        result.newFile = true;
        store.RecordCount = 0;
        return result;
    }
    bool ok = false;
    const int count = first.toInt(&ok);
    if (!ok || count < 0) {
        parser.fail(ResultsError::Unreadable,
                    QStringLiteral("expected the entry count, found \"%1\"")
                        .arg(QString::fromLatin1(first)));
        store.RecordCount = 0;
        store.partial = true;
        return result;
    }
    for (int i = 0; i < count; ++i) {
        if (i >= store.slotCount()) {  // a store without slots
            result.cutAtCapacity = true;
            break;
        }
        ResultRecord record;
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
        store.RecordCount = count;
    }
    return result;
}

QByteArray FormatResultsData(const ResultsStore& store) {
    QByteArray out;
    appendNumber(out, store.RecordCount);
    for (int i = 0; i < store.RecordCount; ++i) {
        const ResultRecord& r = store.at(i);
        appendNumber(out, r.year);
        appendNumber(out, r.month);
        appendNumber(out, r.day);
        appendNumber(out, r.gameCount);
        for (int g = 0; g < r.gameCount && g < kMaxEntryGames; ++g)
            appendNumber(out, r.scores[static_cast<size_t>(g)]);
        out += "\\\r\n";
        for (long long n :
             {static_cast<long long>(r.noHeadCount), static_cast<long long>(r.pocketCount),
              static_cast<long long>(r.brooklynCount), static_cast<long long>(r.centerCount),
              static_cast<long long>(r.gutterFoulCount), static_cast<long long>(r.strikeCount),
              static_cast<long long>(r.spareCount), static_cast<long long>(r.splitCount),
              static_cast<long long>(r.openFrameCount)})
            appendNumber(out, n);
        out += "&\r\n";
    }
    return out;
}

bool WriteResultsData(QIODevice& device, const ResultsStore& store) {
    const QByteArray bytes = FormatResultsData(store);
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}
