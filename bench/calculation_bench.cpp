#include "byturns.h"
#include "calculation.h"
#include "limits.h"
#include "listing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

namespace {

// The initial field values with the given count of tow points.
Inputs initialWith(std::int64_t towPoints)
{
    return {*Currency::fromWhole(306), *Currency::fromWhole(25), Currency::fromRaw(7500),
            *Currency::fromWhole(towPoints)};
}

// The bare arithmetic of the length loop in doubles: for each pass the
// angle, its cosine, the law of cosines and the square root, and nothing of
// the rounding, the checks or the text. No program working out these lengths
// can do less.
double bareArithmetic(double towPoints, double h2, double s, double p)
{
    double sum = 0;
    for (int i = 0; i <= towPoints / 2; ++i) {
        const double angle = 3.142 * (1 - 2.0 * i / towPoints);
        sum += std::sqrt(h2 + s - p * std::cos(angle));
    }
    return sum;
}

// What one Enter costs before any drawing, the lengths and the listing text,
// against the bare arithmetic, taken by turns in batches of calls.
void calculationAndListing(benchmark::State &state)
{
    const Inputs inputs = initialWith(state.range(0));
    const auto derived = deriveValues(inputs);
    const auto terms = lengthTerms(inputs, *derived);
    double towPoints = inputs.towPoints.toDouble(), h2 = terms->h2.toDouble(), s = terms->s.toDouble(),
           p = terms->p.toDouble();
    const QLocale locale;
    constexpr int Calls = 100;
    const auto work = [&] {
        const auto result = calculate(inputs);
        QString text = listingText(result->lengths, result->derived.vsteps, inputs.towPoints, locale);
        benchmark::DoNotOptimize(text);
    };
    const auto floor = [&] {
        // Hidden from the optimiser, or it would work the sum out once.
        benchmark::DoNotOptimize(towPoints);
        benchmark::DoNotOptimize(h2);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(bareArithmetic(towPoints, h2, s, p));
    };
    ByTurns turns;
    for (auto _ : state) {
        turns.take([&] { return std::optional(secondsFor(Calls, work)); },
                   [&] { return std::optional(secondsFor(Calls, floor)); });
        state.SetIterationTime(turns.lastWork() / Calls);
    }
    turns.report(state, "work_ns", "floor_ns", "ratio", 1e9 / Calls);
}
BENCHMARK(calculationAndListing)
    ->Arg(6)
    ->Arg(12)
    ->Arg(16)
    ->Iterations(1001)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Measured over the runs on a busy machine, while the times alone moved by
// half: 12.0 to 12.6 times the bare arithmetic for 6 tow points, 10.0 to
// 10.3 for 12 and 9.4 to 9.7 for 16 (the listing's fixed cost weighs more on
// few points). Each limit is about a fifth above the highest ratio seen;
// computing every length twice takes them to 18.7, 14.9 and 14.2.
const CounterLimit calculationAndListing6Limit("calculationAndListing/6", "ratio", 15);
const CounterLimit calculationAndListing12Limit("calculationAndListing/12", "ratio", 13);
const CounterLimit calculationAndListing16Limit("calculationAndListing/16", "ratio", 12);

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
