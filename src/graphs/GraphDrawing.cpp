#include "graphs/GraphDrawing.h"

#include "graphs/GraphValues.h"

namespace graphs {

GraphDrawing ComputeGraph(const ResultsStore& store, const GraphChoice& choice) {
    GraphDrawing d;
    d.choice = choice;
    if (choice.kind == GraphKind::MovingAverage) {
        d.average = ComputeAverageGraph(store, choice.basis, choice.period, choice.year);
        d.window = d.average.window;
    } else {
        d.window = MakeDataWindow(store, choice.period, choice.year);
        d.groups = DateGroups(store, d.window);
    }
    return d;
}

void KeepHighLow(const AverageGraph& graph, GraphValues& values) {
    values.HighGame = graph.HighGame;
    values.LowGame = graph.LowGame;
    if (graph.HighGameDate.isSet) values.HighGameDate = graph.HighGameDate;
    if (graph.LowGameDate.isSet) values.LowGameDate = graph.LowGameDate;
}

}  // namespace graphs
