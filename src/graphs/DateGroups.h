#pragma once

#include <vector>

#include "graphs/DataWindow.h"
#include "results/ResultsStore.h"

namespace graphs {

// The sums of a run of records of one day number, drawn as one bar of the
// analysis graphs at the place of its last record.
struct DateGroup {
    int lastIndex = 0;
    int year = 0, month = 0, day = 0;  // of the last record
    double position = 0;               // place on the time axis (dayPosition)
    int games = 0;
    int strikes = 0, spares = 0, opens = 0, splits = 0;
    int pocket = 0, brooklyn = 0, center = 0, noHead = 0, gutterFoul = 0;

    // All strikes, spares and open frames: the divisor of the frame shares.
    int frames() const { return strikes + spares + opens; }
    // All recorded hit positions.
    int hits() const { return pocket + brooklyn + center + noHead + gutterFoul; }
    // The divisor of the hit-position shares: the hits, but at least ten a
    // game once any hit is recorded.
    int hitDivisor() const {
        const int h = hits();
        return h > 0 && h < 10 * games ? 10 * games : h;
    }
};

// The walk over the window's records: a record whose day number equals that
// of the record before it joins that record's group.
std::vector<DateGroup> dateGroups(const results::ResultsStore& store, const DataWindow& window);

}  // namespace graphs
