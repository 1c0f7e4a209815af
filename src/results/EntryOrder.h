#pragma once

#include <algorithm>
#include <compare>

#include "results/DayOfYear.h"
#include "results/ResultsStore.h"

namespace results {

// The date the results are kept in order by: the year, then the day of the
// year (29 February and 1 March fall on one day).
struct EntryDate {
    int year = 0;
    int day = 0;
    auto operator<=>(const EntryDate&) const = default;
};

inline EntryDate entryDate(int year, int month, int day) {
    return {year, DayOfYear(month, day)};
}
inline EntryDate entryDate(const ResultRecord& r) {
    return entryDate(r.year, r.month, r.day);
}

// The games whose scores an entry holds.
inline int gamesOf(const ResultRecord& r) {
    return std::clamp<int>(r.gameCount, 0, kMaxEntryGames);
}

// The same date and the same scores in the same order: most likely the same
// games registered twice.
inline bool sameEntry(const ResultRecord& a, const ResultRecord& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.gameCount == b.gameCount &&
           std::equal(a.scores.begin(), a.scores.begin() + gamesOf(a), b.scores.begin());
}

}  // namespace results
