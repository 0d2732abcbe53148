#include "byturns.h"
#include "limits.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The descriptor the start-up programs write to once they have painted; one
// no program has open otherwise.
constexpr int PaintedFd = 100;

// One whole process, from spawn to its first paint, which it tells through a
// pipe: its wall time, and its peak memory added to `peaksKib`; nothing when
// it did not get there or did not end well.
std::optional<double> runOnce(const char *program, std::vector<double> &peaksKib)
{
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return std::nullopt;
    // Only the end the child writes to is left open across the exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], PaintedFd);
    std::vector<char *> environment;
    for (char **variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    std::string paintedFd = "ZURVEL_PAINTED_FD=" + std::to_string(PaintedFd);
    environment.push_back(paintedFd.data());
    environment.push_back(nullptr);

    char *argv[] = {const_cast<char *>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, program, &actions, nullptr, argv, environment.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    char byte = 0;
    const bool painted = spawned && read(pipe[0], &byte, 1) == 1;
    const auto paintedAt = std::chrono::steady_clock::now();
    close(pipe[0]);
    if (!spawned)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    peaksKib.push_back(double(usage.ru_maxrss));
    return std::chrono::duration<double>(paintedAt - start).count();
}

// The calculator's start-up against the floor window's, run by turns.
void startupAgainstFloor(benchmark::State &state)
{
    ByTurns turns;
    std::vector<double> calculatorPeak, floorPeak;
    for (auto _ : state) {
        if (!turns.take([&] { return runOnce(ZURVEL_STARTUP_CALCULATOR, calculatorPeak); },
                        [&] { return runOnce(ZURVEL_STARTUP_FLOOR, floorPeak); })) {
            state.SkipWithError("a start-up program failed");
            return;
        }
        state.SetIterationTime(turns.lastWork());
    }
    turns.report(state, "calculator_ms", "floor_ms", "time_ratio", 1e3);
    state.counters["calculator_kib"] = median(calculatorPeak);
    state.counters["floor_kib"] = median(floorPeak);
    state.counters["memory_ratio"] = median(calculatorPeak) / median(floorPeak);
}
BENCHMARK(startupAgainstFloor)->Iterations(1001)->UseManualTime()->Unit(benchmark::kMillisecond);
// The goal itself, not a figure with room added: a user should wait hardly
// longer for this window than for the plainest Qt window. On a busy machine
// the ratio measured 1.14 to 1.15, so there is little room: what the window
// costs above the floor is its look, five more sizes of its face (each a
// font-configuration lookup and a face set-up, about 1 ms together), their
// glyphs and thirteen controls. The 1001 turns keep a run's median within
// about 0.004 of the next run's; fewer turns moved it by twice that.
const CounterLimit startupTimeLimit("startupAgainstFloor", "time_ratio", 1.15);
// Peak memory hardly moves with load (1.05 in every run); the limit is the
// same goal as for the time.
const CounterLimit startupMemoryLimit("startupAgainstFloor", "memory_ratio", 1.15);

} // namespace
