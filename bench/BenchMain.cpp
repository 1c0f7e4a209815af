// The suite's entry point: runs the benchmarks (Google Benchmark) in one GUI
// application on the offscreen platform, then prints every figure beside its
// baseline. Started with --probe=KIND it is a start-up probe instead (see
// bench_startup.cpp).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Compare.h"
#include "ui/Fonts.h"

// Called from main when the first argument starts with --probe=; kind is the text after that
// prefix, and the probe gets the whole, unchanged argument list.
int runStartupProbe(const char* kind, int argc, char** argv);

namespace bench {

namespace {

// A function-local static is built on first use, so BENCH_COMPARE initializers in other files can
// push into it whatever order the files' statics are initialized in.
std::vector<Comparison>& registry() {
    static std::vector<Comparison> all;
    return all;
}

// Passes the runs on to the console and keeps each one's time per iteration
// and counters: of every run, or, where only the statistics of the
// repetitions come (--benchmark_display_aggregates_only), of their median.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    // Failed runs are dropped. Iteration runs are filed under benchmark_name(), and medians under
    // run_name, which lacks the aggregate's suffix, so both maps use the same keys.
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            Collected& c = median ? medians_[run.run_name.str()] : collected_[run.benchmark_name()];
            // Converts the per-iteration CPU time to seconds and then to ms: 250 in kMillisecond,
            // divided by a multiplier of 1e3, is 0.25 s and is stored as 250.
            const double seconds =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            c.ms.push_back(seconds * 1e3);
            for (const auto& [name, counter] : run.counters)
                c.counters[name].push_back(counter.value);
        }
        // Forwarded after collecting, so the console shows exactly what it would without this
        // reporter.
        ConsoleReporter::ReportRuns(reports);
    }

    // Iteration runs win. A median only fills a name that has no iteration runs, as happens when
    // aggregates alone were reported. Each figure is then the median of what was kept: five runs
    // of 3, 1, 4, 2, 5 ms give 3 ms.
    Figures figures() const {
        Figures out;
        std::map<std::string, Collected> all = collected_;
        for (const auto& [name, c] : medians_)
            if (!all.count(name)) all[name] = c;
        for (const auto& [name, c] : all) {
            Figure f;
            f.ms = median(c.ms);
            for (const auto& [counter, values] : c.counters) f.counters[counter] = median(values);
            // A benchmark that runs a child process reports the child's CPU time.
            if (f.counters.count("child_cpu_ms")) f.ms = f.counters["child_cpu_ms"];
            out[name] = f;
        }
        return out;
    }

  private:
    struct Collected {
        std::vector<double> ms;
        std::map<std::string, std::vector<double>> counters;
    };
    // Takes a copy so sorting leaves the caller's data alone. Empty gives 0; an even count
    // averages the middle pair, so {4, 1, 3, 2} gives 2.5.
    static double median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, Collected> collected_;
    std::map<std::string, Collected> medians_;
};

// Rows whose benchmarks were filtered out come back as nullopt and are skipped. Column widths
// start at the header lengths ("Operation" is 9, "Goal" is 4) and grow to the widest cell.
void printTable(const Figures& figures) {
    std::vector<Row> rows;
    for (const Comparison& c : registry()) {
        if (auto row = c(figures)) rows.push_back(*row);
    }
    // With no rows, for example when a filter ran only benchmarks no comparison uses, no table or
    // goal line is printed.
    if (rows.empty()) return;
    std::size_t w[4] = {9, 6, 8, 4};
    for (const Row& r : rows) {
        w[0] = std::max(w[0], r.what.size());
        w[1] = std::max(w[1], r.figure.size());
        w[2] = std::max(w[2], r.baseline.size());
        w[3] = std::max(w[3], r.goal.size());
    }
    int missed = 0;
    int goals = 0;
    std::printf("\nEvery figure beside its baseline (CPU time; medians of the runs)\n\n");
    std::printf("| %-*s | %-*s | %-*s | %7s | %-*s | %-4s |\n", int(w[0]), "Operation", int(w[1]),
                "Figure", int(w[2]), "Baseline", "Ratio", int(w[3]), "Goal", "Met");
    std::printf("|%s|%s|%s|---------|%s|------|\n", std::string(w[0] + 2, '-').c_str(),
                std::string(w[1] + 2, '-').c_str(), std::string(w[2] + 2, '-').c_str(),
                std::string(w[3] + 2, '-').c_str());
    for (const Row& r : rows) {
        std::printf("| %-*s | %-*s | %-*s | %6.2fx | %-*s | %-4s |\n", int(w[0]), r.what.c_str(),
                    int(w[1]), r.figure.c_str(), int(w[2]), r.baseline.c_str(), r.ratio, int(w[3]),
                    r.goal.c_str(),
                    r.shownOnly ? "-"
                    : r.met     ? "yes"
                                : "NO");
        // Shown-only rows count toward neither total: three goal rows with one missed, plus two
        // shown rows, print "2 of 3 goals met."
        missed += r.met || r.shownOnly ? 0 : 1;
        goals += r.shownOnly ? 0 : 1;
    }
    std::printf("\n%d of %d goals met.\n", goals - missed, goals);
}

}  // namespace

// Returns the new size only so BENCH_COMPARE has a value to initialize its static int with.
int addComparison(Comparison comparison) {
    registry().push_back(std::move(comparison));
    return static_cast<int>(registry().size());
}

const std::vector<Comparison>& comparisons() {
    return registry();
}

std::string formatMs(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, ms < 10 ? "%.2f ms" : "%.1f ms", ms);
    return text;
}

std::string formatMB(double mb) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", mb);
    return text;
}

// Captures by value so the comparison outlives its arguments. The baselines' times are summed: 260
// ms against 100 + 30 ms gives 2.0x, met when maxRatio is 2.0. A zero baseline gives ratio 0,
// which counts as met.
Comparison timeRatio(std::string what, std::string figure, std::vector<std::string> baselines,
                     std::string baselineText, double maxRatio) {
    return [=](const Figures& f) -> std::optional<Row> {
        if (!f.count(figure)) return std::nullopt;
        double base = 0;
        for (const std::string& b : baselines) {
            if (!f.count(b)) return std::nullopt;
            base += f.at(b).ms;
        }
        const double ms = f.at(figure).ms;
        char goal[48];
        std::snprintf(goal, sizeof goal, "<= %.1fx", maxRatio);
        const double ratio = base > 0 ? ms / base : 0;
        return Row{what,  formatMs(ms), baselineText + " " + formatMs(base),
                   ratio, goal,         ratio <= maxRatio};
    };
}

// Keeps the wrapped row's figures and ratio, but the table shows "-" and counts no goal, because
// shownOnly is set.
Comparison shown(Comparison comparison) {
    return [comparison = std::move(comparison)](const Figures& f) -> std::optional<Row> {
        std::optional<Row> row = comparison(f);
        if (row) {
            row->goal = "shown";
            row->shownOnly = true;
        }
        return row;
    };
}

// With overBaseline, 180 ms against a 120 ms baseline is judged as 60 ms, so a maxMs of 50 is not
// met. The ratio column still shows figure / baseline.
Comparison timeLimit(std::string what, std::string figure, std::vector<std::string> baselines,
                     std::string baselineText, double maxMs, bool overBaseline) {
    return [=](const Figures& f) -> std::optional<Row> {
        if (!f.count(figure)) return std::nullopt;
        double base = 0;
        for (const std::string& b : baselines) {
            if (!f.count(b)) return std::nullopt;
            base += f.at(b).ms;
        }
        const double ms = f.at(figure).ms;
        const double judged = overBaseline ? ms - base : ms;
        char goal[64];
        std::snprintf(goal, sizeof goal, overBaseline ? "<= baseline + %.0f ms" : "<= %.0f ms",
                      maxMs);
        return Row{
            what, formatMs(ms),   baselineText + " " + formatMs(base), base > 0 ? ms / base : 0,
            goal, judged <= maxMs};
    };
}

}  // namespace bench

// The probe check comes first, so a probe starts no QApplication and runs no benchmarks.
int main(int argc, char** argv) {
    if (argc > 1 && std::strncmp(argv[1], "--probe=", 8) == 0)
        return runStartupProbe(argv[1] + 8, argc, argv);
    // An already-set platform is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Unless told otherwise: five runs of every benchmark, interleaved at
    // random with the runs of the others, so that a figure and its baseline
    // meet the same moments of a shared machine; the table takes the medians.
    std::vector<char*> args(argv, argv + argc);
    // Matches by prefix, so "--benchmark_repetitions=3" counts as given and the default is not
    // added.
    const auto given = [&](const char* flag) {
        return std::any_of(args.begin(), args.end(), [&](const char* a) {
            return std::strncmp(a, flag, std::strlen(flag)) == 0;
        });
    };
    // Writable char arrays because argv entries are char*. They live until main returns, as
    // QApplication needs its argc and argv to stay valid while it exists.
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    if (!given("--benchmark_repetitions")) args.push_back(repetitions);
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleaving);
    // Either aggregates flag counts, so a user's report-only choice is not overridden by the
    // display one.
    if (!given("--benchmark_display_aggregates_only") &&
        !given("--benchmark_report_aggregates_only"))
        args.push_back(aggregates);
    // count excludes the trailing null pointer, which keeps argv[argc] null as the convention
    // wants.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    // Built before benchmark::Initialize so Qt takes out its own options and adjusts count first;
    // otherwise they would be reported as unrecognized below.
    QApplication app(count, args.data());
    ui::fonts::installApplicationFonts();
    benchmark::Initialize(&count, args.data());
    // Any argument neither Qt nor Google Benchmark consumed ends the run with status 1, before
    // anything is measured.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Printed after Shutdown, from the medians the reporter kept.
    bench::printTable(reporter.figures());
    return 0;
}
