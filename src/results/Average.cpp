/*
 * Computes an entry's average score in hundredths, cut toward minus infinity, and writes it as
 * text with two decimals.
 */
#include "results/Average.h"

#include <algorithm>
#include <charconv>

namespace results {

int64_t cutAverageHundredths(const ResultRecord& record) {
    // The count is clamped to 0..kMaxEntryGames, so the loop reads at most that many scores.
    const int games = std::clamp<int>(record.gameCount, 0, kMaxEntryGames);
    if (games == 0) return 0;
    int64_t sum = 0;
    for (int g = 0; g < games; ++g) sum += record.scores[static_cast<size_t>(g)];
    const int64_t scaled = sum * 100;
    // The whole part towards minus infinity, as for a negative sum.
    int64_t q = scaled / games;
    // For example, a sum of -1 over 3 games gives scaled -100; -100 / 3 is -33, the remainder is
    // not zero, so q becomes -34.
    if (scaled % games != 0 && scaled < 0) --q;
    return q;
}

char* writeCutAverage(const ResultRecord& record, char* out) {
    if (record.gameCount <= 0) return out;
    const int64_t h = cutAverageHundredths(record);
    // For example, h = 10033 writes "100.33", and h = -5 writes "-0.05".
    const int64_t magnitude = h < 0 ? -h : h;
    if (h < 0) *out++ = '-';
    out = std::to_chars(out, out + 20, magnitude / 100).ptr;
    *out++ = '.';
    *out++ = static_cast<char>('0' + magnitude % 100 / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

QString formatCutAverage(const ResultRecord& record) {
    char text[kCutAverageChars];
    const char* end = writeCutAverage(record, text);
    return QString::fromLatin1(text, end - text);
}

}  // namespace results
