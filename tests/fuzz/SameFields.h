#pragma once

#include "results/ResultsStore.h"

// Whether two entries hold the same date, games, scores (those of the games)
// and counters: what a reader must give back of what a writer wrote (more
// than results::sameEntry, which compares the date and the scores only).
inline bool sameFields(const results::ResultRecord& x, const results::ResultRecord& y) {
    if (x.year != y.year || x.month != y.month || x.day != y.day || x.gameCount != y.gameCount ||
        x.strikeCount != y.strikeCount || x.spareCount != y.spareCount ||
        x.openFrameCount != y.openFrameCount || x.splitCount != y.splitCount ||
        x.pocketCount != y.pocketCount || x.brooklynCount != y.brooklynCount ||
        x.centerCount != y.centerCount || x.gutterFoulCount != y.gutterFoulCount ||
        x.noHeadCount != y.noHeadCount)
        return false;
    for (int g = 0; g < x.gameCount; ++g)
        if (x.scores[static_cast<size_t>(g)] != y.scores[static_cast<size_t>(g)]) return false;
    return true;
}
