// SPDX-License-Identifier: MIT
// The fixed cost of one search call, found as the intercept of a straight
// line fitted to time against region length over the per-call rows (16 to
// 256 bytes, the match in the far byte): what a call costs before it scans.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "results.h"

namespace bench {

struct LineFit {
    double interceptNs;     // time at length zero
    double nsPerByte;       // the slope
};

// The per-call rows' needle lengths, in the order they were built.
std::vector<std::size_t> perCallNeedleLengths(const Results& results);

// Least squares over the rows of one direction and needle length, or nothing
// when fewer than two were measured.
std::optional<LineFit> perCallFit(const Results& results, Direction direction, std::size_t needleLength,
                                  std::string_view engine);

// seekra's intercept over memchr's, both for a one-byte needle in that direction.
std::optional<double> perCallRatio(const Results& results, Direction direction, std::size_t needleLength);

}  // namespace bench
