#pragma once

#include <benchmark/benchmark.h>

#include <string>

// A benchmark declares the most its median may take; the benchmark programs'
// main holds every median against it after the runs and fails when one is
// over, so ./benchmarks says plainly whether the program is still fast enough.
struct MedianLimit
{
    MedianLimit(const std::string &function, double seconds);
};

// The most a counter of the benchmark's runs may show (a ratio, say).
struct CounterLimit
{
    CounterLimit(const std::string &function, const std::string &counter, double most);
};

// Runs the benchmarks the command line selects and holds them against their
// limits: 0 when all are met, 1 when one is not.
int runBenchmarks(int argc, char **argv);
