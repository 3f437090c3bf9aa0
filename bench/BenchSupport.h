// What the benchmark programs share besides their timing (MedianTiming.h):
// the run of the registered benchmarks, the report that ends in the ratio
// of two of them, the X display the window-opening programs need, and the
// brief run in which the tests start every program once.
#pragma once

#include "MedianTiming.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// CASEWICK_BENCH_BRIEF set: the tests' run of the program (with
// --benchmark_min_time=0.01), which shows that it still sets up and prints
// its ratio line, not what the ratio is.
inline bool isBrief()
{
    static const bool s_bBrief = std::getenv("CASEWICK_BENCH_BRIEF") != nullptr;
    return s_bBrief;
}

// The rounds (runs, frames, starts) of a ratio: n, or one in a brief run.
inline int rounds(int n) { return isBrief() ? std::min(n, 1) : n; }

// Runs the benchmarks the command line selects, reported by the reporter
// (the console's when null); false, after Google Benchmark's message, on an
// argument it does not know.
inline bool runBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* pReporter = nullptr)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    if (pReporter)
        benchmark::RunSpecifiedBenchmarks(pReporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

// For the programs that open a window: false, after saying so, without an
// X display.
inline bool hasDisplay(const char* pszProgram)
{
    if (std::getenv("DISPLAY"))
        return true;
    std::fprintf(stderr, "%s needs an X display: run it with tests/run-on-xvfb.sh\n", pszProgram);
    return false;
}

// The console report, then the ratio of two benchmarks' times (the mean's
// with repetitions), handed to fnPrint when both ran and the second took
// any time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string sNumerator, std::string sDenominator, std::function<void(double)> fnPrint)
        : m_sNumerator(std::move(sNumerator)),
          m_sDenominator(std::move(sDenominator)),
          m_fnPrint(std::move(fnPrint))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto numerator = m_times.find(m_sNumerator);
        auto denominator = m_times.find(m_sDenominator);
        if (numerator != m_times.end() && denominator != m_times.end() && denominator->second > 0)
            m_fnPrint(numerator->second / denominator->second);
    }

private:
    std::string m_sNumerator, m_sDenominator;
    std::function<void(double)> m_fnPrint;
    std::map<std::string, double> m_times;
};

} // namespace bench
