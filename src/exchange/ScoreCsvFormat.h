#pragma once

#include <QStringList>
#include <QStringView>

#include "exchange/Format.h"

namespace exchange {

// A CSV file of lines "DATE,SCORE[,SCORE...]", as a spreadsheet of dates and
// games saves it: each line an entry with its scores and every counter 0.
class ScoreCsvFormat final : public Format {
  public:
    QString name() const override { return QStringLiteral("csv"); }
    QString filter() const override;
    bool canRead() const override { return true; }
    qint64 maxBytes() const override;
    // Its first line that is not blank holds a comma, or starts with "date".
    bool recognises(const QByteArray& bytes) const override;
    QList<importing::Input> read(const QString& file, const QByteArray& bytes,
                                 const ReadContext& context) const override;
};

namespace importing {

// The largest CSV file read.
inline constexpr qint64 kMaxCsvFileBytes = 16 * 1024 * 1024;

// The outcome of one CSV line: an entry, a line to pass over (blank, or the
// heading on line 1), or a refusal.
enum class CsvLineKind { Entry, Blank, Refused };
struct CsvLine {
    CsvLineKind kind = CsvLineKind::Blank;
    results::ResultRecord entry{};
    Refusal refusal;

    QString reason() const { return refusal.reason(); }
};
// The fields of one record: DATE as YYYY-MM-DD or YYYY/MM/DD (a date a
// calendar has, 29 February of any year included), then 1 to 30 scores of 0
// to 300; blanks around a field and empty fields at the end of the line are
// passed over. A record on line 1 that starts with "date" is the heading.
CsvLine parseCsvRecord(QStringList fields, int lineNumber);
// One line of text read as a record.
CsvLine parseCsvLine(QStringView text, int lineNumber);
// Every entry of a CSV file, record by record.
QList<Input> csvInputs(const QString& file, const QByteArray& bytes);

}  // namespace importing

}  // namespace exchange
