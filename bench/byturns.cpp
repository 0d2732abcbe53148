/*
 * Reduces the samples of the turns to medians and publishes them as benchmark counters.
 */
#include "byturns.h"

#include <algorithm>

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void ByTurns::report(benchmark::State &state, const std::string &work, const std::string &floor,
                     const std::string &ratio, double scale) const
{
    state.counters[work] = median(m_work) * scale;
    state.counters[floor] = median(m_floor) * scale;
    // Not scaled, since a ratio has no unit.
    state.counters[ratio] = median(m_ratios);
}
