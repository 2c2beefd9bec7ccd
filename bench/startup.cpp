// Cold start and peak memory, each against its floor, as fresh processes:
//   - the game's windowed start to its first shown frame (the splash; the menu and level 0's fight
//     started directly)
//     against a bare SDL program that opens the same window and presents one frame;
//   - the peak resident memory of those runs, of a headless one, and of a bout in a window and headless.
// Time runs from just before the process is made until it says its first frame is shown (both write
// "first frame shown" to stderr when the frame is presented). Needs a display (bench.sh starts a
// virtual one when there is none).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double shownMs = -1; // -1: never said so
    double peakMiB = 0;
    int status = -1;
};

// Starts `args` with stdout to /dev/null and stderr read here until the process ends.
Run spawn(const std::vector<std::string>& args) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFd[1]);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        return run;
    }
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) {
        seen.append(buf, static_cast<size_t>(n));
        if (run.shownMs < 0 && seen.find("first frame shown") != std::string::npos)
            run.shownMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return run;
}

std::string dataDir() {
    static std::string dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("bladeband-bench-startup-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

void measure(benchmark::State& state, const std::vector<std::string>& args, bool needsDisplay) {
    if (needsDisplay && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (bench.sh runs this under a virtual one)");
        return;
    }
    double peak = 0, shown = 0;
    for (auto _ : state) {
        Run r = spawn(args);
        if (r.status != 0 || r.shownMs < 0) {
            state.SkipWithError(("the run failed: " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(r.shownMs / 1000.0);
        shown += r.shownMs;
        peak = std::max(peak, r.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
}

// BENCH_STARTUP_GAME names another build of the game to time against the same floor (a paired
// "before" run, alternated with this build's).
const std::string kGame =
    std::getenv("BENCH_STARTUP_GAME") ? std::getenv("BENCH_STARTUP_GAME") : BLADEBAND_GAME;
const std::string kBare = BLADEBAND_BARE_WINDOW;

void BM_ColdStart_BareSdlWindow(benchmark::State& state) {
    measure(state, {kBare, "1"}, true);
}
void BM_ColdStart_GameSplash(benchmark::State& state) {
    measure(state, {kGame, "--frames", "1", "--seed", "1", "--data-dir", dataDir()}, true);
}
void BM_ColdStart_GameMenu(benchmark::State& state) {
    measure(state, {kGame, "--scene", "menu", "--frames", "1", "--seed", "1", "--data-dir", dataDir()}, true);
}
void BM_ColdStart_GameLevel0(benchmark::State& state) {
    measure(state, {kGame, "--level", "0", "--frames", "1", "--seed", "1", "--data-dir", dataDir()}, true);
}
// Peak memory over ten seconds (600 frames) of the menu, in a window and headless.
void BM_PeakMemory_BareSdlWindow600Frames(benchmark::State& state) {
    measure(state, {kBare, "600"}, true);
}
void BM_PeakMemory_GameMenuWindow600Frames(benchmark::State& state) {
    measure(state, {kGame, "--scene", "menu", "--frames", "600", "--seed", "1", "--data-dir", dataDir()},
            true);
}
void BM_PeakMemory_GameMenuHeadless600Frames(benchmark::State& state) {
    measure(
        state,
        {kGame, "--headless", "--scene", "menu", "--frames", "600", "--seed", "1", "--data-dir", dataDir()},
        false);
}

// A bout's peak: fifteen seconds (900 frames) of level 0 with the built-in player fighting, in a
// window (against the bare window's 600 frames above) and headless.
void BM_PeakMemory_GameBoutWindow900Frames(benchmark::State& state) {
    measure(state,
            {kGame, "--level", "0", "--autoplay", "--frames", "900", "--seed", "1", "--data-dir", dataDir()},
            true);
}
void BM_PeakMemory_GameBoutHeadless900Frames(benchmark::State& state) {
    measure(state,
            {kGame, "--headless", "--level", "0", "--autoplay", "--frames", "900", "--seed", "1",
             "--data-dir", dataDir()},
            false);
}

BENCHMARK(BM_ColdStart_BareSdlWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStart_GameSplash)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStart_GameMenu)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStart_GameLevel0)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_BareSdlWindow600Frames)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_GameMenuWindow600Frames)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_GameMenuHeadless600Frames)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_GameBoutWindow900Frames)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_GameBoutHeadless900Frames)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
