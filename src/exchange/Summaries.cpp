/*
 * Sums entries per year and month, or per year alone with month 0, keyed in a std::map so the rows
 * come out oldest first. Each entry adds its scores, high and low games and four counters to its
 * period. Periods without games are dropped, and each remaining period gets an average in
 * hundredths, floored.
 */
#include "exchange/Summaries.h"

#include <algorithm>
#include <map>
#include <utility>

namespace exchange {

namespace {

QList<PeriodSummary> summaries(const results::ResultsStore& store, bool byMonth) {
    std::map<std::pair<int, int>, PeriodSummary> periods;
    for (int i = 0; i < store.RecordCount; ++i) {
        const results::ResultRecord& r = store.at(i);
        const int month = byMonth ? r.month : 0;
        // On first use, operator[] creates a summary with every field at zero.
        PeriodSummary& p = periods[{r.year, month}];
        p.year = r.year;
        p.month = month;
        ++p.entries;
        // Clamping keeps a negative or oversized gameCount from reading outside the scores array.
        const int games = std::clamp<int>(r.gameCount, 0, results::kMaxEntryGames);
        for (int g = 0; g < games; ++g) {
            const int score = r.scores[static_cast<std::size_t>(g)];
            // The period's first game, when games is still 0, sets both the high and the low game.
            p.highGame = p.games == 0 ? score : std::max(p.highGame, score);
            p.lowGame = p.games == 0 ? score : std::min(p.lowGame, score);
            p.pins += score;
            ++p.games;
        }
        p.strikes += r.strikeCount;
        p.spares += r.spareCount;
        p.opens += r.openFrameCount;
        p.splits += r.splitCount;
    }
    QList<PeriodSummary> rows;
    for (auto& [key, p] : periods) {
        // A period whose entries all have zero games is dropped, even though its entries were
        // counted.
        if (p.games == 0) continue;
        const int64_t scaled = p.pins * 100;
        // C++ division truncates toward zero, so 1 is taken off for a negative remainder to floor
        // the result. For example, 371 pins over 2 games gives 37100 / 2 = 18550, that is 185.50,
        // and -700 / 3 gives -234.
        p.averageHundredths = scaled / p.games - (scaled % p.games != 0 && scaled < 0 ? 1 : 0);
        rows.append(p);
    }
    return rows;
}

}  // namespace

QList<PeriodSummary> monthlySummaries(const results::ResultsStore& store) {
    return summaries(store, true);
}

QList<PeriodSummary> yearlySummaries(const results::ResultsStore& store) {
    return summaries(store, false);
}

}  // namespace exchange
