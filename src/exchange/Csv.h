#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>

namespace exchange {

// Comma-separated values as RFC 4180 has them: a field holding a comma, a
// double quote or a line end is written in double quotes, with its quotes
// doubled, and read back so. Every command and format that writes CSV writes
// it through here. Records end in LF (a reader takes CR LF as well).
namespace csv {

// The field as CSV needs it: quoted, with quotes doubled, when it holds a
// comma, a double quote or a line end; as it is otherwise.
QString field(const QString& text);
// The fields joined by commas, each written by field(); no line end.
QString record(const QStringList& fields);
QString record(std::initializer_list<QString> fields);

// Appends the decimal digits of `n` (a minus sign first when negative): a
// number never needs quotes. For writers that build their output in one buffer.
void appendNumber(std::string& out, long long n);

// One record as read: its fields (quotes taken away, doubled quotes made
// single), the line it starts on, and whether a quoted field ran to the end
// of the data without its closing quote.
struct Record {
    QStringList fields;
    int line = 0;
    bool unclosedQuote = false;

    // A record of one empty field: an empty line.
    bool isBlank() const;
};

// Hands out the records of UTF-8 data one by one (a byte-order mark at the
// start is passed over). A quoted field may hold line ends; the record then
// spans several lines and counts from the first.
class Reader {
  public:
    explicit Reader(const QByteArray& data);
    // The next record; false at the end of the data.
    bool next(Record* record);

  private:
    QByteArray data_;  // held, so that a reader of a temporary stays valid
    const char* cursor_;
    const char* end_;
    int line_ = 1;
};

// The first record of the data that is not blank (fields trimmed); empty when
// there is none.
QStringList firstRecord(const QByteArray& data);

}  // namespace csv

}  // namespace exchange
