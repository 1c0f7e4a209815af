#pragma once

#include <QString>
#include <vector>

#include "graphs/DataWindow.h"
#include "graphs/GraphProfile.h"

namespace graphs {

struct AxisText {
    double x = 0;  // left, in graph units
    double y = 0;  // top
    QString text;
};

// The month ticks (x in graph units; each drawn 2 units down from a
// baseline), the month numbers and the year labels of the time axis.
struct TimeAxisLayout {
    std::vector<double> ticks;
    std::vector<AxisText> texts;
};

TimeAxisLayout layoutTimeAxis(const DataWindow& window, const GraphProfile& profile);

// A place on the time axis (dayPosition) as x in graph units; `analysis`
// chooses the year width of the analysis graphs (one year, printed).
double axisX(const DataWindow& window, const GraphProfile& profile, double position, bool analysis);

}  // namespace graphs
