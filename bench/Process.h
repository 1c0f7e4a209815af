#pragma once

// Running another program (the command line, a start-up probe, wc, cp) and
// taking what the system measured of it: its CPU time and its peak memory.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace bench {

struct ChildRun {
    bool ok = false;    // started, and exited with status 0
    double cpuMs = 0;   // user + system CPU time
    double peakMB = 0;  // peak resident memory
};

// Runs argv[0] (looked up in PATH) with its standard output sent to
// outputPath and the given variables added to the environment.
ChildRun runChild(const std::vector<std::string>& argv, const std::string& outputPath = "/dev/null",
                  const std::vector<std::pair<std::string, std::string>>& env = {});

// Runs the program once per iteration of a benchmark and reports the child's
// CPU time (child_cpu_ms, which the suite's table takes as the figure) and
// its peak memory (peak_MB). A run that fails ends the benchmark with
// `failure`, unless mustSucceed is false.
void measureChild(benchmark::State& state, const std::vector<std::string>& argv,
                  const std::vector<std::pair<std::string, std::string>>& env = {},
                  bool mustSucceed = true, const std::string& failure = "the program failed");

// This process's file, for running it again as a probe.
std::string selfPath();

}  // namespace bench
