#pragma once

#include <QList>
#include <cstdint>

#include "results/ResultsStore.h"

namespace exchange {

// The results summed per month and per year, as the workbook's "月別" and
// "年別" sheets list them: one row a month (or year) that has games, oldest
// first.
struct PeriodSummary {
    int year = 0;
    int month = 0;    // 0 in a year's row
    int entries = 0;  // the entries of the period, those without games included
    int games = 0;
    int64_t pins = 0;
    int64_t averageHundredths = 0;  // pins / games, cut to two decimals
    int highGame = 0;
    int lowGame = 0;
    int64_t strikes = 0;
    int64_t spares = 0;
    int64_t opens = 0;
    int64_t splits = 0;
};

QList<PeriodSummary> monthlySummaries(const results::ResultsStore& store);
QList<PeriodSummary> yearlySummaries(const results::ResultsStore& store);

}  // namespace exchange
