#include "results/Average.h"

#include <algorithm>

int64_t CutAverageHundredths(const ResultRecord& record) {
    const int games = std::clamp<int>(record.gameCount, 0, kMaxEntryGames);
    if (games == 0) return 0;
    int64_t sum = 0;
    for (int g = 0; g < games; ++g) sum += record.scores[static_cast<size_t>(g)];
    const int64_t scaled = sum * 100;
    // The whole part towards minus infinity, as for a negative sum.
    int64_t q = scaled / games;
    if (scaled % games != 0 && scaled < 0) --q;
    return q;
}

QString FormatCutAverage(const ResultRecord& record) {
    if (record.gameCount <= 0) return {};
    const int64_t h = CutAverageHundredths(record);
    const int64_t magnitude = h < 0 ? -h : h;
    return QStringLiteral("%1%2.%3")
        .arg(h < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
