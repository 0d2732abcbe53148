#include "calculation.h"
#include "limits.h"
#include "listing.h"

#include <benchmark/benchmark.h>

namespace {

// The initial field values with the given count of tow points.
Inputs initialWith(std::int64_t towPoints)
{
    return {*Currency::fromWhole(306), *Currency::fromWhole(25), Currency::fromRaw(7500),
            *Currency::fromWhole(towPoints)};
}

// What one Enter costs before any drawing: the lengths and the listing text.
void calculationAndListing(benchmark::State &state)
{
    const Inputs inputs = initialWith(state.range(0));
    const QLocale locale;
    for (auto _ : state) {
        const auto result = calculate(inputs);
        QString text = listingText(result->lengths, result->derived.vsteps, inputs.towPoints, locale);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(calculationAndListing)
    ->Arg(6)
    ->Arg(12)
    ->Arg(16)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
const MedianLimit calculationAndListingLimit("calculationAndListing", 2e-6);

// The two halves apart, to see which one a slowdown is in.
void calculationAlone(benchmark::State &state)
{
    const Inputs inputs = initialWith(state.range(0));
    for (auto _ : state) {
        auto result = calculate(inputs);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(calculationAlone)->Arg(6)->Arg(12)->Arg(16)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void listingAlone(benchmark::State &state)
{
    const Inputs inputs = initialWith(state.range(0));
    const auto result = calculate(inputs);
    const QLocale locale;
    for (auto _ : state) {
        QString text = listingText(result->lengths, result->derived.vsteps, inputs.towPoints, locale);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(listingAlone)->Arg(6)->Arg(12)->Arg(16)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
