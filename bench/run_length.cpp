// SPDX-License-Identifier: MIT
#include "run_length.h"

#include <cmath>
#include <cstdio>

namespace bench {

std::string describe(const RunLength& length, std::size_t benchmarks) {
    const double seconds = static_cast<double>(benchmarks) * length.rounds * length.measuredSecondsEach;
    char expected[64];
    if (seconds < 90) {
        std::snprintf(expected, sizeof expected, "about %.0f seconds", std::ceil(seconds / 5) * 5);
    } else {
        std::snprintf(expected, sizeof expected, "about %.0f minutes", std::ceil(seconds / 60));
    }
    char text[192];
    std::snprintf(text, sizeof text, "%zu benchmarks, %d round%s of at least %.2g s each: %s", benchmarks, length.rounds,
                  length.rounds == 1 ? "" : "s", length.minSeconds, expected);
    return text;
}

}  // namespace bench
