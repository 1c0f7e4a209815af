#pragma once

// Every figure of the suite stands beside a baseline measured in the same
// run. A benchmark file registers the rows it contributes; when all the
// benchmarks have run, the suite prints one table: the figure, its baseline,
// their ratio, the goal and whether it is met.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// One benchmark's result: the median over its runs of the time per
// iteration in milliseconds (CPU time; a child process's CPU time for the
// benchmarks that run one) and its counters.
struct Figure {
    double ms = 0;
    std::map<std::string, double> counters;
    double counter(const std::string& name) const {
        const auto it = counters.find(name);
        return it == counters.end() ? 0 : it->second;
    }
};
using Figures = std::map<std::string, Figure>;

// A row of the table.
struct Row {
    std::string what;      // the operation measured
    std::string figure;    // its figure, with unit
    std::string baseline;  // what it stands beside, with unit
    double ratio = 0;      // figure / baseline
    std::string goal;      // the goal in words
    bool met = false;
    bool shownOnly = false;  // a figure shown for its size, without a goal
};

// Builds a row from the figures; nullopt when a benchmark it needs did not
// run (a filter left it out).
using Comparison = std::function<std::optional<Row>(const Figures&)>;

int addComparison(Comparison comparison);
const std::vector<Comparison>& comparisons();

// The usual row: the figure's time against the sum of the baselines' times,
// met when the ratio is at most maxRatio.
Comparison timeRatio(std::string what, std::string figure, std::vector<std::string> baselines,
                     std::string baselineText, double maxRatio);

// A row whose goal is a time: the figure (less the baselines' time when
// overBaseline is set) is at most maxMs.
Comparison timeLimit(std::string what, std::string figure, std::vector<std::string> baselines,
                     std::string baselineText, double maxMs, bool overBaseline = false);

// The same row shown for its size, without a goal.
Comparison shown(Comparison comparison);

std::string formatMs(double ms);
std::string formatMB(double mb);

}  // namespace bench

#define BENCH_CONCAT_INNER(a, b) a##b
#define BENCH_CONCAT(a, b) BENCH_CONCAT_INNER(a, b)
// Registers a comparison at start-up.
#define BENCH_COMPARE(...)                                                    \
    [[maybe_unused]] static const int BENCH_CONCAT(benchCompare_, __LINE__) = \
        ::bench::addComparison(__VA_ARGS__)
