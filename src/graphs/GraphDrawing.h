#pragma once

#include <vector>

#include "graphs/DataWindow.h"
#include "graphs/DateGroups.h"
#include "graphs/MovingAverage.h"
#include "results/ResultsStore.h"

namespace graphs {

struct GraphValues;

// The three graphs, numbered as `GraphKind`.
enum class GraphKind { MovingAverage = 0, FrameContents = 1, HitPositions = 2 };

// The choices of the graph command.
struct GraphChoice {
    GraphKind kind = GraphKind::MovingAverage;
    int basis = 50;
    Period period = Period::Latest380Days;
    int year = 0;
};

// Everything a graph draws, computed from the store once; the window's
// picture and the printed page are drawn from it.
struct GraphDrawing {
    GraphChoice choice;
    AverageGraph average;           // the moving-average graph
    DataWindow window;              // the analysis graphs
    std::vector<DateGroup> groups;  // the analysis graphs
};

// Needs at least one record (and, for one year, a record of that year):
// canComputeGraph.
GraphDrawing computeGraph(const results::ResultsStore& store, const GraphChoice& choice);
bool canComputeGraph(const results::ResultsStore& store, const GraphChoice& choice);

// The values a moving-average drawing leaves for the high/low record: the
// high and low game always, a date only where a record set it.
void keepHighLow(const AverageGraph& graph, GraphValues& values);
// The drawing of `choice` over `store` as a graph window shows it: a moving
// average also keeps its high and low games in `values` (see keepHighLow).
GraphDrawing computeShownGraph(const results::ResultsStore& store, const GraphChoice& choice,
                               GraphValues& values);

}  // namespace graphs
