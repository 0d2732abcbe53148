#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The times of a piece of work and of its floor, the least the same kind of
// work costs any program, taken by turns. On a shared machine the load of a
// moment weighs on both halves of a turn alike, so the ratio within a turn
// holds where either time alone moves by tens of percent; and the median of
// the turns' ratios leaves a turn that a burst of load slowed as one sample
// among many instead of shifting the whole figure.
class ByTurns
{
public:
    // One turn: each function does its half and gives the seconds it took, or
    // nothing when it failed. The floor goes first every other turn, so that
    // neither half always finds the caches the other one left warm.
    template <class Work, class Floor>
    bool take(Work &&work, Floor &&floor)
    {
        const bool floorFirst = m_work.size() % 2 == 1;
        std::optional<double> floorSeconds = floorFirst ? floor() : std::nullopt;
        const std::optional<double> workSeconds = work();
        if (!floorFirst)
            floorSeconds = floor();
        if (!workSeconds || !floorSeconds)
            return false;
        m_work.push_back(*workSeconds);
        m_floor.push_back(*floorSeconds);
        m_ratios.push_back(*workSeconds / *floorSeconds);
        return true;
    }

    double lastWork() const { return m_work.back(); }

    // Sets the median times, in the unit `scale` turns seconds into, and the
    // median of the ratios as the three counters named.
    void report(benchmark::State &state, const std::string &work, const std::string &floor,
                const std::string &ratio, double scale) const;

private:
    std::vector<double> m_work, m_floor, m_ratios;
};

double median(std::vector<double> values);

// The seconds `calls` calls of `f` take together: work too short to time one
// call at a time is timed in batches.
template <class F>
double secondsFor(int calls, F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    for (int call = 0; call < calls; ++call)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
