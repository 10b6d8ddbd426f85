#pragma once

// The timing every bench shares: the best (and the median) of a few runs, so
// that a busy machine spoils as little of the measure as it can.

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace chrono_bench {

// One run of work, in nanoseconds; prepare, when given, runs untimed before it.
inline double tourNs(const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    using Clock = std::chrono::steady_clock;
    if (prepare)
        prepare();
    const auto start = Clock::now();
    work();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    return elapsed.count();
}

// The fastest of runs runs of work, in nanoseconds.
inline double meilleurNs(int runs, const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, tourNs(work, prepare));
    return best;
}

// The same in milliseconds.
inline double meilleurMs(int runs, const std::function<void()> &work)
{
    return meilleurNs(runs, work) / 1e6;
}

// The fastest and the median of several runs, in milliseconds.
struct Mesure
{
    double min = 0;
    double median = 0;
};

inline Mesure resume(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

inline Mesure mesure(int runs, const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(tourNs(work, prepare) / 1e6);
    return resume(ms);
}

// Two pieces of work timed in turn, run after run, so that a passing load on
// the machine weighs on both alike: for the limits set as a ratio of the two.
inline std::pair<Mesure, Mesure> mesureEnAlternance(int runs, const std::function<void()> &a,
                                                    const std::function<void()> &b,
                                                    const std::function<void()> &prepareB = {})
{
    std::vector<double> msA;
    std::vector<double> msB;
    for (int i = 0; i < runs; ++i) {
        msA.push_back(tourNs(a) / 1e6);
        msB.push_back(tourNs(b, prepareB) / 1e6);
    }
    return {resume(msA), resume(msB)};
}

} // namespace chrono_bench
