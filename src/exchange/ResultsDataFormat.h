#pragma once

#include "exchange/Format.h"

namespace exchange {

// The results data file itself, whatever its name: another data file of the
// settings, its ".BAK" backup, a file set aside by a change of the data
// folder. Every entry comes in with its date, scores and nine counters.
class ResultsDataFormat final : public Format {
  public:
    QString name() const override { return QStringLiteral("results"); }
    QString filter() const override;
    bool canRead() const override { return true; }
    qint64 maxBytes() const override;
    // Its first line holds one whole number, the entry count, and nothing
    // else (a score sheet's first line holds three).
    bool recognises(const QByteArray& bytes) const override;
    QList<importing::Input> read(const QString& file, const QByteArray& bytes,
                                 const ReadContext& context) const override;
};

}  // namespace exchange
