// The game as a player starts it, measured from outside: each iteration spawns `spearstand --headless` with a
// fresh data folder and waits for it. --frames 1 is start to first frame (plus the exit, which saves); 600 frames
// of the menu give its peak resident memory (the child's VmHWM, from wait4).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    bool ok = false;
    long peakKilobytes = 0;
};

ChildRun RunGame(long frames) {
    std::string folder = (std::filesystem::temp_directory_path() / "spearstand-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return {};
    const std::string frameText = std::to_string(frames);
    // SPEARSTAND_BENCH_BINARY measures another build of the game (say, the one before a change) the same way.
    const char* other = std::getenv("SPEARSTAND_BENCH_BINARY");
    std::vector<std::string> args = {
        other && *other ? other : SPEARSTAND_BINARY, "--headless", "--frames", frameText, "--data-dir", folder};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The game logs to standard error; keep the benchmark's output readable.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ChildRun run;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakKilobytes = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

void RunAndReport(benchmark::State& state, long frames) {
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunGame(frames);
        if (!run.ok) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_HeadlessStartToFirstFrame(benchmark::State& state) { RunAndReport(state, 1); }
BENCHMARK(BM_HeadlessStartToFirstFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HeadlessMenu600Frames(benchmark::State& state) { RunAndReport(state, 600); }
BENCHMARK(BM_HeadlessMenu600Frames)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
