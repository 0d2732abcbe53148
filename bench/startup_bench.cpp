#include "limits.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <vector>

extern char **environ;

namespace {

struct Cost
{
    double seconds = 0;
    double peakKib = 0;
};

// One whole process, from spawn to exit: its wall time and peak memory.
bool runOnce(const char *program, Cost &cost)
{
    char *argv[] = {const_cast<char *>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.peakKib = double(usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The calculator's start-up against the floor's, run by turns so that both
// see the same machine; the ratios of the medians are what must stay low.
void startupAgainstFloor(benchmark::State &state)
{
    std::vector<double> calculatorTime, floorTime, calculatorPeak, floorPeak;
    for (auto _ : state) {
        Cost calculator, floor;
        if (!runOnce(ZURVEL_STARTUP_CALCULATOR, calculator) || !runOnce(ZURVEL_STARTUP_FLOOR, floor)) {
            state.SkipWithError("a start-up program failed");
            return;
        }
        state.SetIterationTime(calculator.seconds);
        calculatorTime.push_back(calculator.seconds);
        floorTime.push_back(floor.seconds);
        calculatorPeak.push_back(calculator.peakKib);
        floorPeak.push_back(floor.peakKib);
    }
    state.counters["calculator_ms"] = median(calculatorTime) * 1e3;
    state.counters["floor_ms"] = median(floorTime) * 1e3;
    state.counters["time_ratio"] = median(calculatorTime) / median(floorTime);
    state.counters["calculator_kib"] = median(calculatorPeak);
    state.counters["floor_kib"] = median(floorPeak);
    state.counters["memory_ratio"] = median(calculatorPeak) / median(floorPeak);
}
BENCHMARK(startupAgainstFloor)->Iterations(151)->UseManualTime()->Unit(benchmark::kMillisecond);
const CounterLimit startupTimeLimit("startupAgainstFloor", "time_ratio", 1.15);
const CounterLimit startupMemoryLimit("startupAgainstFloor", "memory_ratio", 1.15);

} // namespace
