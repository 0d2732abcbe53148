#pragma once

#include <benchmark/benchmark.h>

#include <string>

// The most a counter of the benchmark's runs may show: a ratio to a floor
// measured in the same run. The benchmark programs' main holds every counter
// against its limit after the runs and fails when one is over, so
// ./benchmarks says plainly whether the program is still fast enough.
// `function` is the benchmark's function, or it and one argument
// ("calculationAndListing/16") for a limit of that argument alone.
struct CounterLimit
{
    CounterLimit(const std::string &function, const std::string &counter, double most);
};

// Runs the benchmarks the command line selects and holds them against their
// limits: 0 when all are met, 1 when one is not.
int runBenchmarks(int argc, char **argv);
