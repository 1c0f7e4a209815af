#pragma once

#include <vector>

#include "results/ResultsStore.h"

namespace graphs {

// The graph's period: the latest 380 days, or one calendar year.
enum class Period { Latest380Days = 0, OneYear = 1 };

// Which records a graph takes and where its time axis starts.
struct DataWindow {
    Period period = Period::Latest380Days;
    int WindowStart = 0;       // first record of the latest-380-days window
    int WindowStartYear = 0;   // year of that record, or the chosen year
    int windowStartMonth = 1;  // its month (latest 380 days)
    int WindowStartDay = 0;    // its day number (latest 380 days)
    int DaysLeftInStartYear = 365;
    std::vector<int> records;  // the records drawn, in index order
    int lastYear = 0;          // the store's last record
    int lastMonth = 0;
    int lastDay = 0;
};

// The first record of the latest-380-days window: the records dated later
// than the day 380 days (of 365-day years) before the last record. A base
// year without records counts from the first record after it. Needs at least
// one record.
int SelectDataWindow(const results::ResultsStore& store);

// The window of a graph: latest 380 days (WindowStart to the last record) or
// every record of `year`. Needs at least one record.
DataWindow makeDataWindow(const results::ResultsStore& store, Period period, int year);

// Whether some record is of `year`.
bool hasYear(const results::ResultsStore& store, int year);

// A record's place on the time axis: days from the window's first record
// (latest 380 days, every year counted as 365 days) or its day of the year
// (one year).
double dayPosition(const DataWindow& window, const results::ResultRecord& record);

}  // namespace graphs
