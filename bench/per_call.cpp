// SPDX-License-Identifier: MIT
// memchr answers only one-byte needles, so seekra's intercept for a longer
// needle is held against memchr's for one byte over the same regions.
#include "per_call.h"

#include <algorithm>

namespace bench {

// The linear search over the lengths found so far drops repeats, since the same length comes back
// for other region sizes and directions, and keeps first-seen order, which a sorted set would
// lose.
std::vector<std::size_t> perCallNeedleLengths(const Results& results) {
    std::vector<std::size_t> lengths;
    for (const Case& c : results.cases()) {
        if (c.group == Group::PerCall && std::find(lengths.begin(), lengths.end(), c.needle.size()) == lengths.end())
            lengths.push_back(c.needle.size());
    }
    return lengths;
}

std::optional<LineFit> perCallFit(const Results& results, Direction direction, std::size_t needleLength,
                                  std::string_view engine) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Case& c : results.cases()) {
        if (c.group != Group::PerCall || c.form.direction != direction || c.needle.size() != needleLength) continue;
        const auto seconds = results.seconds(c, engine);
        // A row without a time adds no point, so the line is fitted to whichever rows remain.
        if (!seconds) continue;
        const auto x = static_cast<double>(c.haystack->size());
        const double y = *seconds * 1e9;
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    // This is n squared times the variance of the lengths, and zero when all rows share one
    // length, where no slope exists. For 10 ns at 16 bytes and 12 ns at 32, it is 2 * 1280 - 48 *
    // 48 = 256, the slope 32 / 256 = 0.125 and the intercept (22 - 6) / 2 = 8 ns.
    const double spread = n * sxx - sx * sx;
    if (n < 2 || spread <= 0) return std::nullopt;
    const double slope = (n * sxy - sx * sy) / spread;
    return LineFit{(sy - slope * sx) / n, slope};
}

std::optional<double> perCallRatio(const Results& results, Direction direction, std::size_t needleLength) {
    const auto seekra = perCallFit(results, direction, needleLength, "seekra");
    // Not "memchr", which Results::seconds would turn into the haystack's ceiling.
    const auto memchr = perCallFit(results, direction, 1, "memchr-call");
    if (!seekra || !memchr || memchr->interceptNs <= 0) return std::nullopt;
    return seekra->interceptNs / memchr->interceptNs;
}

}  // namespace bench
