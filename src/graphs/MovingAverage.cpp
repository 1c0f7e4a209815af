/*
 * Computes, for every record, a moving average over its latest games, then builds what the
 * moving-average graph draws for one data window. computeMovingAverages makes one pass over all
 * records in order and keeps, per record, the pin total and the pins and games of the averaged
 * span. computeAverageGraph reads those arrays for the window's records that have games, adding
 * day averages, stacked game counts, axis positions and the high and low games. Averages cut to
 * hundredths become text through formatHundredths.
 */
#include "graphs/MovingAverage.h"

#include <QString>
#include <algorithm>

#include "results/DayOfYear.h"

namespace graphs {

namespace {
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}
}  // namespace

int64_t MovingAverages::movingAvgHundredths(int i) const {
    const int games = movingGames[at(i)];
    if (games <= 0) return 0;
    // Integer division cuts toward zero: 9261 pins over 50 games gives 926100 / 50 = 18522, shown
    // as 185.22.
    return static_cast<int64_t>(movingSum[at(i)]) * 100 / games;
}

MovingAverages computeMovingAverages(const results::ResultsStore& store, int basis) {
    MovingAverages m;
    m.basis = basis;
    const int n = store.RecordCount;
    m.pinTotal.assign(at(n), 0);
    m.movingSum.assign(at(n), 0);
    m.movingGames.assign(at(n), 0);
    int cumulativeGames = 0;
    int cumulativePins = 0;
    for (int i = 0; i < n; ++i) {
        const results::ResultRecord& r = store.at(i);
        // The count is clamped to 0..kMaxEntryGames, so the scores loop never reads past the games
        // limit.
        const int games = std::clamp<int>(r.gameCount, 0, results::kMaxEntryGames);
        int pins = 0;
        for (int g = 0; g < games; ++g) pins += r.scores[at(g)];
        m.pinTotal[at(i)] = pins;
        // A record without games carries the previous record's span unchanged; the first record
        // keeps zeros, so hasAverage is false for it.
        if (games == 0) {
            if (i > 0) {
                m.movingSum[at(i)] = m.movingSum[at(i - 1)];
                m.movingGames[at(i)] = m.movingGames[at(i - 1)];
            }
            continue;
        }
        cumulativeGames += games;
        cumulativePins += pins;
        // While every game so far fits in the basis, the average is simply over all of them.
        if (cumulativeGames <= basis) {
            m.movingSum[at(i)] = cumulativePins;
            m.movingGames[at(i)] = cumulativeGames;
            continue;
        }
        // Walk back until the basis is filled; the oldest record reached
        // gives only its latest games.
        int needed = basis;
        int sum = 0;
        int j = i;
        for (;; --j) {
            const int gj = std::clamp<int>(store.at(j).gameCount, 0, results::kMaxEntryGames);
            needed -= gj;
            sum += m.pinTotal[at(j)];
            // With basis 10 and three records of 4 games, at record 2 the needed count falls 6, 2,
            // -2, so record 0 gives taken = -2 + 4 = 2 games (its scores 3 and 2), making 10.
            if (needed <= 0) {
                sum -= m.pinTotal[at(j)];
                const int taken = needed + gj;
                for (int g = gj - 1; g >= gj - taken; --g) sum += store.at(j).scores[at(g)];
                break;
            }
        }
        m.movingSum[at(i)] = sum;
        m.movingGames[at(i)] = basis;
    }
    return m;
}

AverageGraph computeAverageGraph(const results::ResultsStore& store, int basis, Period period,
                                 int year) {
    AverageGraph g;
    g.basis = basis;
    g.GraphYear = year;
    g.window = makeDataWindow(store, period, year);
    const MovingAverages m = computeMovingAverages(store, basis);
    const int last = store.RecordCount - 1;
    if (last < 0) return g;
    g.headerHundredths = m.movingAvgHundredths(last);

    if (period == Period::OneYear) {
        int64_t pins = 0;
        for (int i : g.window.records) {
            g.YearGames += std::clamp<int>(store.at(i).gameCount, 0, results::kMaxEntryGames);
            pins += m.pinTotal[at(i)];
        }
        g.yearAverageHundredths = g.YearGames > 0 ? pins * 100 / g.YearGames : 0;
        // A year whose first record is not the store's first starts its line at the moving average
        // of the record just before it, when that record has one.
        if (!g.window.records.empty() && g.window.records.front() > 0) {
            const int before = g.window.records.front() - 1;
            if (m.hasAverage(before)) {
                g.lineFromPrevious = true;
                g.previousAvg = m.movingAvg(before);
            }
        }
    }

    int previousDay = 0;
    int stacked = 0;
    g.records.reserve(g.window.records.size());
    for (int i : g.window.records) {
        const results::ResultRecord& r = store.at(i);
        const int games = std::clamp<int>(r.gameCount, 0, results::kMaxEntryGames);
        // Records without games stay in the window but get no drawn record.
        if (games == 0) continue;
        AverageRecord a;
        a.index = i;
        a.year = r.year;
        a.month = r.month;
        a.day = r.day;
        a.games = games;
        a.pins = m.pinTotal[at(i)];
        a.low = a.high = r.scores[0];
        for (int k = 1; k < games; ++k) {
            a.low = std::min(a.low, r.scores[at(k)]);
            a.high = std::max(a.high, r.scores[at(k)]);
        }
        a.dayAverage = static_cast<double>(a.pins) / games;
        // The last record's moving average is shown cut to hundredths, and
        // the line ends at the value shown.
        a.movingAvg = i == last ? static_cast<double>(g.headerHundredths) / 100.0 : m.movingAvg(i);
        const int d = results::DayOfYear(r.month, r.day);
        // Games on one day number add up across consecutive drawn records: two records on the same
        // day with 3 and 2 games give bars of 3 and 5.
        stacked = d == previousDay ? stacked + games : games;
        previousDay = d;
        a.stackedGames = stacked;
        a.position = dayPosition(g.window, r);
        // Strict comparisons keep the earlier record on a tie; LowGame starts at 300, so any drawn
        // game can lower it.
        if (a.low < g.LowGame) {
            g.LowGame = a.low;
            g.LowGameDate = results::StoredDate::of(r.year, r.month, r.day);
        }
        if (a.high > g.HighGame) {
            g.HighGame = a.high;
            g.HighGameDate = results::StoredDate::of(r.year, r.month, r.day);
        }
        g.tookRecords = true;
        g.records.push_back(a);
    }
    return g;
}

QString formatHundredths(int64_t hundredths) {
    // The sign is written apart from the magnitude, so -5 becomes "-0.05".
    const bool negative = hundredths < 0;
    const int64_t v = negative ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(v / 100)
        .arg(v % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace graphs
