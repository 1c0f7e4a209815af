#pragma once

#include <QDate>
#include <cstdint>
#include <vector>

#include "graphs/DataWindow.h"
#include "results/ResultsStore.h"
#include "results/StoredDate.h"

namespace graphs {

// The moving average of every record, over all records in order: the
// latest `basis` games up to and including the record's games. A record
// without games adds nothing and keeps the average before it.
struct MovingAverages {
    int basis = 50;
    std::vector<int> pinTotal;     // sum of the record's scores
    std::vector<int> movingSum;    // pins of the games averaged
    std::vector<int> movingGames;  // how many games (the basis, or fewer at the start)

    bool hasAverage(int i) const { return movingGames[static_cast<std::size_t>(i)] > 0; }
    double movingAvg(int i) const {
        const auto k = static_cast<std::size_t>(i);
        return movingGames[k] > 0 ? static_cast<double>(movingSum[k]) / movingGames[k] : 0.0;
    }
    // The average cut (not rounded) to hundredths.
    int64_t movingAvgHundredths(int i) const;
};

MovingAverages computeMovingAverages(const results::ResultsStore& store, int basis);

// One record drawn by the moving-average graph.
struct AverageRecord {
    int index = 0;
    int year = 0, month = 0, day = 0;
    int games = 0;
    int pins = 0;
    int low = 0, high = 0;  // its lowest and highest game
    double dayAverage = 0;
    double movingAvg = 0;
    int stackedGames = 0;  // games of this day number so far (the games bar)
    double position = 0;   // place on the time axis (dayPosition)
};

// Everything the moving-average graph draws, computed without a painter.
struct AverageGraph {
    DataWindow window;
    int basis = 50;
    int GraphYear = 0;
    std::vector<AverageRecord> records;  // records with games, in index order
    // The header: the last record's date and moving average cut to hundredths.
    int64_t headerHundredths = 0;
    // One year: games and overall average (cut to hundredths) of the year.
    int YearGames = 0;
    int64_t yearAverageHundredths = 0;
    // One year not starting at the first record: the line starts at the
    // axis origin at the moving average before the year.
    bool lineFromPrevious = false;
    double previousAvg = 0;
    // Highest and lowest game of the records drawn; a date only when some
    // record was drawn (on a tie the earlier record keeps it).
    int HighGame = 0;
    int LowGame = 300;
    results::StoredDate HighGameDate;
    results::StoredDate LowGameDate;
    bool tookRecords = false;
};

// Needs at least one record.
AverageGraph computeAverageGraph(const results::ResultsStore& store, int basis, Period period,
                                 int year);

// Hundredths as text with two decimals: 18523 -> "185.23".
QString formatHundredths(int64_t hundredths);

}  // namespace graphs
