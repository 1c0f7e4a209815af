#pragma once

#include <string>

#include "exchange/Format.h"

namespace exchange {

// The results as CSV, one row an entry, as `lanetally-cli results` lists
// them: no, year, month, day, games, the 30 scores s1..s30 (empty past the
// games), the nine counters and the cut average. Read back, a row is an entry
// with its date, games, scores and counters (no and average are not read);
// a row of 0 games is an entry too. The heading names the columns, so a
// spreadsheet may reorder them or drop those it does not need.
class ResultsCsvFormat final : public Format {
  public:
    QString name() const override { return QStringLiteral("results-csv"); }
    QString filter() const override;
    bool canRead() const override { return true; }
    qint64 maxBytes() const override;
    // Its first line that is not blank is a heading naming year, month, day,
    // games and s1.
    bool recognises(const QByteArray& bytes) const override;
    QList<importing::Input> read(const QString& file, const QByteArray& bytes,
                                 const ReadContext& context) const override;
    bool canWrite() const override { return true; }
    QString suffix() const override { return QStringLiteral("csv"); }
    WriteResult write(const results::ResultsStore& store) const override;
};

namespace resultscsv {
// The heading line, with its line end.
void appendHeading(std::string& out);
// One entry's row, numbered `number`, with its line end.
void appendRow(std::string& out, int number, const results::ResultRecord& r);
}  // namespace resultscsv

}  // namespace exchange
