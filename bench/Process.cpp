#include "Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace bench {

ChildRun runChild(const std::vector<std::string>& argv, const std::string& outputPath,
                  const std::vector<std::pair<std::string, std::string>>& env) {
    ChildRun run;
    // The peak memory comes from GNU time, a small process between: a child
    // started straight from this (large) process would inherit its
    // high-water mark when it starts the program.
    static const std::string memoryFile = "/tmp/lanetally-bench-peak-" + std::to_string(::getpid());
    const bool timed = ::access("/usr/bin/time", X_OK) == 0;
    std::vector<std::string> command;
    if (timed) command = {"/usr/bin/time", "-f", "%M", "-o", memoryFile};
    command.insert(command.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        bool replaced = false;
        for (const auto& [name, value] : env) replaced |= var.rfind(name + "=", 0) == 0;
        if (!replaced) vars.push_back(var);
    }
    for (const auto& [name, value] : env) vars.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (const std::string& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // What a child says on its error output (a probe's platform notes) would
    // break up the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    // The CPU time counts the program and GNU time together (a fraction of a
    // millisecond for the latter, the same for every figure).
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (timed) {
        // GNU time writes a note before the figure when the program fails.
        if (FILE* f = std::fopen(memoryFile.c_str(), "r")) {
            char line[256];
            long kb = 0;
            while (std::fgets(line, sizeof line, f)) {
                if (std::sscanf(line, "%ld", &kb) == 1)
                    run.peakMB = static_cast<double>(kb) / 1024.0;
            }
            std::fclose(f);
        }
        ::unlink(memoryFile.c_str());
    } else {
        run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    return run;
}

void measureChild(benchmark::State& state, const std::vector<std::string>& argv,
                  const std::vector<std::pair<std::string, std::string>>& env, bool mustSucceed,
                  const std::string& failure) {
    double cpu = 0;
    double peak = 0;
    for (auto _ : state) {
        const ChildRun run = runChild(argv, "/dev/null", env);
        if (mustSucceed && !run.ok) {
            state.SkipWithError((failure + ": " + argv.front()).c_str());
            return;
        }
        cpu += run.cpuMs;
        peak = std::max(peak, run.peakMB);
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = peak;
}

std::string selfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

}  // namespace bench
