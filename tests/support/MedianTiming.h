// The time a benchmark's ratio is taken from: the median over several runs
// of the milliseconds one call takes, so one slow run on a shared machine
// does not move the figure.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// Runs fnRun (which makes nCalls calls) nRuns times; the median of the
// milliseconds per call.
template <class Run> double medianMillisecondsPerCall(int nRuns, int nCalls, Run fnRun)
{
    std::vector<double> runs;
    for (int i = 0; i < nRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        fnRun();
        std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        runs.push_back(elapsed.count() / nCalls);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}
