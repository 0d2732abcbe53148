#pragma once

#include <benchmark/benchmark.h>

#include <string>

// A benchmark declares the most its median may take; the benchmark programs'
// main holds every median against it after the runs and fails when one is
// over, so ./bench says plainly whether the program is still fast enough.
struct MedianLimit
{
    MedianLimit(const std::string &function, double seconds);
};
