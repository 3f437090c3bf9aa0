// The times a benchmark's ratio is taken from: medians over several runs,
// so one slow run on a shared machine does not move the figure, and two
// ways taking turns, so load from other processes hits both alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

// The middle value (the upper one of an even count); the values must not
// be empty.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The milliseconds the call takes.
template <class Call> double millisecondsOf(Call fnCall)
{
    auto start = std::chrono::steady_clock::now();
    fnCall();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs fnRun (which makes nCalls calls) nRuns times; the median of the
// milliseconds per call.
template <class Run> double medianMillisecondsPerCall(int nRuns, int nCalls, Run fnRun)
{
    std::vector<double> runs;
    for (int i = 0; i < nRuns; ++i)
        runs.push_back(millisecondsOf(fnRun) / nCalls);
    return median(runs);
}

// The median of nRuns values fnRun returns (a run that measures itself).
template <class Run> double medianOfRuns(int nRuns, Run fnRun)
{
    std::vector<double> runs;
    for (int i = 0; i < nRuns; ++i)
        runs.push_back(fnRun(i));
    return median(runs);
}

// nRounds turns of fnA then fnB, each returning the milliseconds it
// measured itself (millisecondsOf, say); the medians of both.
template <class A, class B> std::pair<double, double> interleavedMedians(int nRounds, A fnA, B fnB)
{
    std::vector<double> a, b;
    for (int i = 0; i < nRounds; ++i) {
        a.push_back(fnA());
        b.push_back(fnB());
    }
    return { median(a), median(b) };
}

// The two sides of a ratio timed in turns: the median of each side's
// milliseconds, and the median of the rounds' ratios A / B, the figure to
// print. Each round's ratio pairs two times taken side by side, so load
// that comes and goes between rounds cancels out; the ratio of the two
// medians does not when such load lies on about half the rounds (a
// neighbour's build, a loop that starts and stops): each side's median
// then falls, by chance, among the loaded rounds or among the others.
struct InterleavedRatio {
    double fRatio;
    double fMedianA;
    double fMedianB;
};

// nRounds rounds of fnA and fnB, each returning the milliseconds it
// measured itself (millisecondsOf, say); see InterleavedRatio. The order
// swaps every round, so that load starting or stopping within a round
// lands as often on either side.
template <class A, class B> InterleavedRatio interleavedRatioMedian(int nRounds, A fnA, B fnB)
{
    std::vector<double> a, b, ratios;
    for (int i = 0; i < nRounds; ++i) {
        if (i % 2 == 0) {
            a.push_back(fnA());
            b.push_back(fnB());
        } else {
            b.push_back(fnB());
            a.push_back(fnA());
        }
        ratios.push_back(a.back() / b.back());
    }
    return { median(ratios), median(a), median(b) };
}

// nRounds turns of fnA then fnB, timed; the total seconds of both.
template <class A, class B> std::pair<double, double> interleavedSeconds(int nRounds, A fnA, B fnB)
{
    double fA = 0.0, fB = 0.0;
    for (int i = 0; i < nRounds; ++i) {
        fA += millisecondsOf(fnA) / 1000.0;
        fB += millisecondsOf(fnB) / 1000.0;
    }
    return { fA, fB };
}
