#pragma once

// The timing every bench shares: the best of a few runs, so that a busy
// machine spoils as little of the measure as it can.

#include <algorithm>
#include <chrono>
#include <functional>

namespace chrono_bench {

// The fastest of runs runs of work, in nanoseconds; prepare, when given,
// runs untimed before each.
inline double meilleurNs(int runs, const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    using Clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        work();
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// The same in milliseconds.
inline double meilleurMs(int runs, const std::function<void()> &work)
{
    return meilleurNs(runs, work) / 1e6;
}

} // namespace chrono_bench
