#pragma once

#include "exchange/Format.h"

namespace exchange {

// An Excel workbook (written only) of three sheets: "成績", a row an entry
// (the date as a date cell, games, the 30 scores, the nine counters and the
// cut average as numbers); "月別" and "年別", the sums of each month and year
// that has games (see Summaries.h).
class WorkbookFormat final : public Format {
  public:
    QString name() const override { return QStringLiteral("xlsx"); }
    QString filter() const override;
    bool canWrite() const override { return true; }
    QString suffix() const override { return QStringLiteral("xlsx"); }
    WriteResult write(const results::ResultsStore& store) const override;
};

}  // namespace exchange
