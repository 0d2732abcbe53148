/*
 * Checks benchmark counters against registered limits. CounterLimit constructors fill a shared
 * table, which must happen before the runs. runBenchmarks then gives the library a reporter that
 * compares individual runs with the table as results arrive, keeps the verdict lines until the end
 * and remembers a failure for the exit status.
 */
#include "limits.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, std::map<std::string, double>> &counterLimits()
{
    // Built on first use, so CounterLimit objects constructed during static initialisation in
    // other source files find it ready.
    static std::map<std::string, std::map<std::string, double>> table;
    return table;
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
        // Means, deviations and other aggregates are not judged.
        if (run.run_type == Run::RT_Aggregate)
            return;
        // A limit for one argument ("calculationAndListing/16") before one
        // for all of them.
        auto limits = counterLimits().find(run.run_name.function_name + "/" + run.run_name.args);
        // Without arguments the key above ends in a bare slash, as in "enterToPainted/", so the
        // plain function name is looked up.
        if (run.run_name.args.empty() || limits == counterLimits().end())
            limits = counterLimits().find(run.run_name.function_name);
        if (limits == counterLimits().end())
            return;
        for (const auto &[name, most] : limits->second) {
            const auto counter = run.counters.find(name);
            // A missing counter fails the run; otherwise a renamed counter would silently escape
            // its limit.
            if (counter == run.counters.end()) {
                m_failed = true;
                m_verdicts.push_back(run.benchmark_name() + ": no counter " + name);
                continue;
            }
            // A value equal to the limit still passes.
            const bool over = counter->second.value > most;
            m_failed = m_failed || over;
            char line[64];
            std::snprintf(line, sizeof line, " %.3f %s %.3f", counter->second.value, over ? "is over" : "within",
                          most);
            m_verdicts.push_back(run.benchmark_name() + ": " + name + line);
        }
    }

    std::vector<std::string> m_verdicts;
    bool m_failed = false;
};

} // namespace

CounterLimit::CounterLimit(const std::string &function, const std::string &counter, double most)
{
    // A second limit for the same function and counter replaces the first.
    counterLimits()[function][counter] = most;
}

int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // 2 sets a bad command line apart from a failed run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    LimitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
