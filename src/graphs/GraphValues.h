#pragma once

#include "results/StoredDate.h"

namespace graphs {

// Graph choices and results kept for the whole run.
struct GraphValues {
    int GraphKind = 0;
    int GraphPeriod = 0;  // 0: the latest 380 days
    int GraphYear = 0;
    int MovingAverageBasis = 50;
    int HighGame = 0;
    results::StoredDate HighGameDate;
    int LowGame = 0;
    results::StoredDate LowGameDate;
};

}  // namespace graphs
