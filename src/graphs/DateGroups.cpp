/*
 * Folds the window's records into bars. Records that follow one another with the same day number
 * are summed into one DateGroup. Its date, index and axis position are overwritten by each record,
 * so they end as those of the group's last record.
 */
#include "graphs/DateGroups.h"

#include "results/DayOfYear.h"

namespace graphs {

std::vector<DateGroup> dateGroups(const results::ResultsStore& store, const DataWindow& window) {
    std::vector<DateGroup> groups;
    int previousDay = 0;
    bool started = false;
    for (int i : window.records) {
        const results::ResultRecord& r = store.at(i);
        const int d = results::DayOfYear(r.month, r.day);
        // A new group starts at the first record and whenever the day number differs from the
        // previous record's. A day number seen again later, after another day, starts a new group.
        if (!started || d != previousDay) {
            groups.emplace_back();
            started = true;
        }
        previousDay = d;
        DateGroup& g = groups.back();
        g.lastIndex = i;
        g.year = r.year;
        g.month = r.month;
        g.day = r.day;
        g.position = dayPosition(window, r);
        g.games += r.gameCount;
        g.strikes += r.strikeCount;
        g.spares += r.spareCount;
        g.opens += r.openFrameCount;
        g.splits += r.splitCount;
        g.pocket += r.pocketCount;
        g.brooklyn += r.brooklynCount;
        g.center += r.centerCount;
        g.noHead += r.noHeadCount;
        g.gutterFoul += r.gutterFoulCount;
    }
    return groups;
}

}  // namespace graphs
