#pragma once

#include "exchange/Format.h"

namespace exchange {

// The score-sheet file the sheet window saves (either layout): one entry, the
// one registering the sheet makes.
class SheetFormat final : public Format {
  public:
    QString name() const override { return QStringLiteral("sheet"); }
    QString filter() const override;
    bool canRead() const override { return true; }
    qint64 maxBytes() const override;
    // Its first line holds three whole numbers: the sheet's year, month and day.
    bool recognises(const QByteArray& bytes) const override;
    QList<importing::Input> read(const QString& file, const QByteArray& bytes,
                                 const ReadContext& context) const override;
};

namespace importing {
// The entry a score-sheet file gives, exactly as registering the sheet
// makes it (its date, its games' totals, the counters from its marks); refused
// when the file cannot be read, holds no games, or more than an entry holds.
Input sheetInput(const QString& file, const QByteArray& bytes, const sheet::MarkCodes& codes);
}  // namespace importing

}  // namespace exchange
