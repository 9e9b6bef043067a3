// SPDX-License-Identifier: MIT
// How long each benchmark runs, in how many rounds, and what a run of that
// length is expected to take, so that a long run says so before it starts.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

struct RunLength {
    double minSeconds;  // Google Benchmark's minimum time, in each round
    int rounds;
    // Wall time of one benchmark in one round, as measured over a whole run
    // on the project's machine: Google Benchmark overshoots the minimum
    // while it settles on an iteration count, and slow peers overshoot more.
    double measuredSecondsEach;
};

// Every benchmark briefly: enough to check every answer and to see the shape
// of the table, not for its figures.
inline constexpr RunLength kQuickRun{0.01, 1, 0.021};
// Google Benchmark's own half second a benchmark, split over three rounds.
inline constexpr RunLength kFullRun{0.5 / 3, 3, 0.31};

// "1401 benchmarks, 3 rounds of at least 0.17 s each: about 24 minutes".
std::string describe(const RunLength& length, std::size_t benchmarks);

}  // namespace bench
