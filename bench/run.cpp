#include "limits.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, double> &limits()
{
    static std::map<std::string, double> table;
    return table;
}

std::map<std::string, std::map<std::string, double>> &counterLimits()
{
    static std::map<std::string, std::map<std::string, double>> table;
    return table;
}

double inSeconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return value * 1e-9;
    case benchmark::kMicrosecond: return value * 1e-6;
    case benchmark::kMillisecond: return value * 1e-3;
    case benchmark::kSecond: return value;
    }
    return value;
}

class LimitReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) {
                m_failed = true;
                continue;
            }
            checkCounters(run);
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median"
                || run.aggregate_unit != benchmark::kTime)
                continue;
            const auto limit = limits().find(run.run_name.function_name);
            if (limit == limits().end())
                continue;
            const double median = inSeconds(run.GetAdjustedRealTime(), run.time_unit);
            const bool over = median > limit->second;
            m_failed = m_failed || over;
            m_verdicts.push_back(run.benchmark_name() + ": median " + format(median) + (over ? " is over " : " within ")
                                 + format(limit->second));
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &line : m_verdicts)
            std::printf("%s\n", line.c_str());
    }

    bool failed() const { return m_failed; }

private:
    void checkCounters(const Run &run)
    {
        const auto limits = counterLimits().find(run.run_name.function_name);
        if (limits == counterLimits().end() || run.run_type == Run::RT_Aggregate)
            return;
        for (const auto &[name, most] : limits->second) {
            const auto counter = run.counters.find(name);
            if (counter == run.counters.end()) {
                m_failed = true;
                m_verdicts.push_back(run.benchmark_name() + ": no counter " + name);
                continue;
            }
            const bool over = counter->second.value > most;
            m_failed = m_failed || over;
            char line[64];
            std::snprintf(line, sizeof line, " %.3f %s %.3f", counter->second.value, over ? "is over" : "within",
                          most);
            m_verdicts.push_back(run.benchmark_name() + ": " + name + line);
        }
    }

    static std::string format(double seconds)
    {
        char text[32];
        if (seconds < 1e-3)
            std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
        else
            std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
        return text;
    }

    std::vector<std::string> m_verdicts;
    bool m_failed = false;
};

} // namespace

MedianLimit::MedianLimit(const std::string &function, double seconds)
{
    limits()[function] = seconds;
}

CounterLimit::CounterLimit(const std::string &function, const std::string &counter, double most)
{
    counterLimits()[function][counter] = most;
}

int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    LimitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
