#pragma once

#include <QString>
#include <cstdint>

#include "results/ResultsStore.h"

namespace results {

// An entry's average in hundredths, cut (not rounded): the whole part of
// sum / games × 100. Zero for an entry without games.
int64_t cutAverageHundredths(const ResultRecord& record);

// The average as the results show it: cut to two decimals and always written
// with two ("151.00", "100.50", "100.33"); empty for an entry without games.
QString formatCutAverage(const ResultRecord& record);

// The same text written at `out` (room for kCutAverageChars); returns the end
// of what was written. For writers that build their output in one buffer.
inline constexpr int kCutAverageChars = 24;
char* writeCutAverage(const ResultRecord& record, char* out);

}  // namespace results
