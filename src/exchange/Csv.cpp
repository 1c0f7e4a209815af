/*
 * Writes CSV through field and record, and reads it through Reader. Reader walks a held copy of
 * the bytes with a cursor, keeping one flag for whether it is inside quotes, ending fields at
 * commas and records at LF, and counting lines as it goes. firstRecord runs a Reader and skips
 * blank records. appendNumber writes integers straight into a byte buffer without QString.
 */
#include "exchange/Csv.h"

#include <charconv>

namespace exchange {

QString csv::field(const QString& text) {
    // For example, a,b becomes "a,b" and say "hi" becomes "say ""hi""", while plain text comes
    // back unchanged.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csv::record(const QStringList& fields) {
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) out += u',';
        out += field(fields.at(i));
    }
    return out;
}

QString csv::record(std::initializer_list<QString> fields) {
    return record(QStringList(fields));
}

void csv::appendNumber(std::string& out, long long n) {
    // 24 bytes hold any long long: up to 19 digits plus a sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

bool csv::Record::isBlank() const {
    // A line holding only a comma has two fields, so it is not blank.
    return fields.size() == 1 && fields.first().trimmed().isEmpty();
}

csv::Reader::Reader(const QByteArray& data)
    : data_(data), cursor_(data_.constData()), end_(data_.constData() + data_.size()) {
    // Skipping the byte-order mark does not change the line count, which starts at 1.
    if (data_.startsWith("\xEF\xBB\xBF")) cursor_ += 3;
}

bool csv::Reader::next(Record* record) {
    if (cursor_ == end_) return false;
    record->fields.clear();
    // The record keeps the line it starts on; line ends inside quotes advance line_ only for later
    // records.
    record->line = line_;
    record->unclosedQuote = false;
    QByteArray field;
    bool quoted = false;  // inside a quoted part of the field
    for (;;) {
        // The last record may lack a line end, while data ending in LF yields no extra empty
        // record because of the check at the top.
        if (cursor_ == end_) {
            record->unclosedQuote = quoted;
            record->fields << QString::fromUtf8(field);
            return true;
        }
        const char c = *cursor_++;
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one quote, and a single quote closes the quoted part;
                // text after it is kept, so "ab"c reads as abc.
                if (cursor_ != end_ && *cursor_ == '"') {
                    field += '"';
                    ++cursor_;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line_;
                field += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                // A quote opens a quoted part where the field has nothing but
                // blanks so far; elsewhere it is a character like any other.
                if (field.trimmed().isEmpty()) {
                    field.clear();
                    quoted = true;
                } else {
                    field += c;
                }
                break;
            case ',':
                record->fields << QString::fromUtf8(field);
                field.clear();
                break;
            case '\n':
                ++line_;
                // Only a CR just before the line end is dropped; CRs inside quotes stay.
                if (field.endsWith('\r')) field.chop(1);
                record->fields << QString::fromUtf8(field);
                return true;
            default:
                field += c;
                break;
        }
    }
}

QStringList csv::firstRecord(const QByteArray& data) {
    Reader reader(data);
    Record record;
    while (reader.next(&record)) {
        if (record.isBlank()) continue;
        for (QString& f : record.fields) f = f.trimmed();
        return record.fields;
    }
    return {};
}

}  // namespace exchange
