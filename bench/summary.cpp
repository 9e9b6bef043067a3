// SPDX-License-Identifier: MIT
// Early answers are left out: their ratios compare the cost of a call, not
// of a scan, and the short-region and one-shot rows have their own targets.
#include "summary.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engines.h"
#include "table_format.h"

namespace bench {
namespace {

struct Comparison {
    std::string_view rows;  // which rows, in words
    std::string_view engine;
    std::function<bool(const Case&)> selects;
};

bool wholeScan(const Case& c, Direction direction, Fold fold) {
    return c.task == Task::Find && !c.tiny && !answersEarly(c) && c.form.direction == direction && c.form.fold == fold;
}

const std::vector<Comparison>& comparisons() {
    using D = Direction;
    using F = Fold;
    auto fwd = [](const Case& c) { return wholeScan(c, D::Forward, F::Exact); };
    auto fwdIc = [](const Case& c) { return wholeScan(c, D::Forward, F::IgnoreCase); };
    auto bwd = [](const Case& c) { return wholeScan(c, D::Backward, F::Exact); };
    auto count = [](const Case& c) { return c.task == Task::Count; };
    auto absent = [](const Case& c) { return c.task == Task::Find && !c.tiny && c.expected == kNoMatch && c.needle.size() >= 2; };
    static const std::vector<Comparison> all = {
        {"forward, exact", "memmem", fwd},
        {"forward, exact", "sv.find", fwd},
        {"forward, exact", "bmh", fwd},
        {"forward, exact", "hs", fwd},
        {"forward, exact", "mc.Finder", fwd},
        {"forward, case-insensitive", "strcasestr", fwdIc},
        {"forward, case-insensitive", "hs", fwdIc},
        {"backward, exact", "sv.rfind", bwd},
        {"backward, exact", "mc.FinderRev", bwd},
        {"counting every match", "memmem", count},
        {"counting every match", "mc.Finder", count},
        {"absent needles of 2 bytes or more, all four forms", "memchr", absent},
    };
    return all;
}

}  // namespace

void printSummary(std::ostream& out, const Results& results) {
    Rows rows{{"rows", "seekra/X", "rows measured", "geometric mean", "lowest", "highest"}};
    for (const Comparison& comparison : comparisons()) {
        if (comparison.engine != "memchr" && !engineBuilt(comparison.engine)) continue;
        std::size_t measured = 0;
        double logSum = 0;
        const Case* lowest = nullptr;
        const Case* highest = nullptr;
        double low = 0, high = 0;
        for (const Case& c : results.cases()) {
            if (!comparison.selects(c)) continue;
            const auto value = results.speedup(c, comparison.engine);
            if (!value) continue;
            ++measured;
            logSum += std::log(*value);
            if (!lowest || *value < low) {
                lowest = &c;
                low = *value;
            }
            if (!highest || *value > high) {
                highest = &c;
                high = *value;
            }
        }
        if (measured == 0) continue;
        auto named = [](double value, const Case& c) {
            return format(value, "%.2f") + " (" + c.name + " " + std::string(c.form.tag) + ")";
        };
        rows.push_back({std::string(comparison.rows), "seekra/" + std::string(comparison.engine), std::to_string(measured),
                        format(std::exp(logSum / static_cast<double>(measured)), "%.2f"), named(low, *lowest),
                        named(high, *highest)});
    }
    if (rows.size() == 1) return;
    out << "\n### Summary: seekra through a handle against each peer\n\n"
           "How many times faster seekra is than X, over the rows whose answer needs 90% of the haystack\n"
           "or more (seekra/memchr: against the absent-byte ceiling; below 1 is slower).\n\n";
    printMarkdown(out, rows);
}

}  // namespace bench
