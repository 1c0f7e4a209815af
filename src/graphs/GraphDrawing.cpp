/*
 * Computes a graph's data once from the store. The moving average is built by computeAverageGraph
 * and brings its own window. The analysis graphs get a window from makeDataWindow and date groups
 * from dateGroups. computeShownGraph also copies the high and low games into the shown values.
 */
#include "graphs/GraphDrawing.h"

#include "graphs/GraphValues.h"

namespace graphs {

bool canComputeGraph(const results::ResultsStore& store, const GraphChoice& choice) {
    for (int i = 0; i < store.RecordCount; ++i) {
        // Latest 380 days needs any record, while one year needs a record of that year; an empty
        // store gives false.
        if (choice.period != Period::OneYear || store.at(i).year == choice.year) return true;
    }
    return false;
}

GraphDrawing computeGraph(const results::ResultsStore& store, const GraphChoice& choice) {
    GraphDrawing d;
    d.choice = choice;
    if (choice.kind == GraphKind::MovingAverage) {
        d.average = computeAverageGraph(store, choice.basis, choice.period, choice.year);
        // The average's window is copied, so d.window is filled for every kind of graph.
        d.window = d.average.window;
    } else {
        d.window = makeDataWindow(store, choice.period, choice.year);
        d.groups = dateGroups(store, d.window);
    }
    return d;
}

void keepHighLow(const AverageGraph& graph, GraphValues& values) {
    values.HighGame = graph.HighGame;
    values.LowGame = graph.LowGame;
    // An unset date leaves the value already held in values unchanged.
    if (graph.HighGameDate.isSet) values.HighGameDate = graph.HighGameDate;
    if (graph.LowGameDate.isSet) values.LowGameDate = graph.LowGameDate;
}

GraphDrawing computeShownGraph(const results::ResultsStore& store, const GraphChoice& choice,
                               GraphValues& values) {
    GraphDrawing drawing = computeGraph(store, choice);
    if (choice.kind == GraphKind::MovingAverage) keepHighLow(drawing.average, values);
    return drawing;
}

}  // namespace graphs
