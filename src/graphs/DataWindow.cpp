/*
 * Chooses which records a graph uses and places them on a day axis. SelectDataWindow finds the
 * first record of the latest-380-days window. makeDataWindow takes either that range or every
 * record of a chosen year, and it stores the start's day numbers. dayPosition later uses those
 * numbers to place each record, counting every year as 365 days.
 */
#include "graphs/DataWindow.h"

#include "results/DayOfYear.h"

namespace graphs {

int SelectDataWindow(const results::ResultsStore& store) {
    const int last = store.RecordCount - 1;
    // With one record or none, the window starts at index 0.
    if (last <= 0) return 0;
    const results::ResultRecord& l = store.at(last);
    const int y = l.year;
    const int d = results::DayOfYear(l.month, l.day);
    const int firstYear = store.at(0).year;
    // When every record is from the last record's year, the window starts at the first record.
    if (firstYear == y) return 0;
    int base;
    int cutoffDay;
    // Trace with the last record on 10 January of year Y (d = 10). The base is Y-2 and the cutoff
    // is 360, so the window runs from Y-2 day 361 to day 10: 5 + 365 + 10 = 380 days. With the
    // last record on 1 March (d = 60), the base is Y-1 and the cutoff is 45: 320 + 60 = 380.
    if (l.month == 1 && l.day < 15) {
        // Here the base year Y-2 would come before the first record's year, so every record
        // belongs to the window.
        if (y - firstYear < 2) return 0;
        base = y - 2;
        cutoffDay = d + 350;
    } else {
        base = y - 1;
        cutoffDay = d - 15;
    }
    int i = 0;
    while (i < last && store.at(i).year < base) ++i;
    for (; i <= last; ++i) {
        const results::ResultRecord& r = store.at(i);
        // Every record after the base year gets 365 added, even one two years later. Such a record
        // always lies past the cutoff, which is at most 364.
        const int dayNumber = results::DayOfYear(r.month, r.day) + (r.year > base ? 365 : 0);
        if (dayNumber > cutoffDay) return i;
    }
    return last;
}

DataWindow makeDataWindow(const results::ResultsStore& store, Period period, int year) {
    DataWindow w;
    w.period = period;
    const int last = store.RecordCount - 1;
    // An empty store leaves the window with no records and the last date at zero.
    if (last < 0) return w;
    const results::ResultRecord& l = store.at(last);
    w.lastYear = l.year;
    w.lastMonth = l.month;
    w.lastDay = l.day;
    if (period == Period::OneYear) {
        w.WindowStartYear = year;
        for (int i = 0; i <= last; ++i)
            if (store.at(i).year == year) w.records.push_back(i);
        return w;
    }
    w.WindowStart = SelectDataWindow(store);
    const results::ResultRecord& first = store.at(w.WindowStart);
    w.WindowStartYear = first.year;
    w.windowStartMonth = first.month;
    w.WindowStartDay = results::DayOfYear(first.month, first.day);
    // For a start on day 300, 65 days of the start year remain.
    w.DaysLeftInStartYear = 365 - w.WindowStartDay;
    w.records.reserve(static_cast<std::size_t>(last - w.WindowStart + 1));
    for (int i = w.WindowStart; i <= last; ++i) w.records.push_back(i);
    return w;
}

bool hasYear(const results::ResultsStore& store, int year) {
    for (int i = 0; i < store.RecordCount; ++i)
        if (store.at(i).year == year) return true;
    return false;
}

double dayPosition(const DataWindow& window, const results::ResultRecord& record) {
    const int day = results::DayOfYear(record.month, record.day);
    if (window.period == Period::OneYear) return day;
    const int years = record.year - window.WindowStartYear;
    if (years <= 0) return day - window.WindowStartDay;
    // With the start on day 300 and a record on day 20 of the next year, the position is 20 + 65 =
    // 85.
    return day + window.DaysLeftInStartYear + 365.0 * (years - 1);
}

}  // namespace graphs
