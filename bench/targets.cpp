// SPDX-License-Identifier: MIT
// Each target is a bound on one ratio over a set of rows; it is met when
// every row it applies to meets the bound, or, for a mean target, when the
// geometric mean of its rows does. Rows that were not measured (a peer not
// built, a benchmark filtered out) are left out, and a target with no rows
// says so.
#include "targets.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "per_call.h"

namespace bench {
namespace {

struct Target {
    std::string text;
    bool atMost;  // the bound is an upper one (a time ratio)
    double bound;
    // The ratio for a case, or nothing when the target does not apply to it.
    std::function<std::optional<double>(const Results&, const Case&)> value;
    bool onGeometricMean = false;
};

using R = const Results&;
using C = const Case&;
using O = std::optional<double>;

bool isAbsent(C c) { return c.task == Task::Find && c.expected == kNoMatch; }
bool isForm(C c, Direction d, Fold f) { return c.form.direction == d && c.form.fold == f; }
// A search over a big haystack, as opposed to a count or a short region.
bool isScan(C c) { return c.task == Task::Find && !c.tiny; }
bool isForwardScan(C c) { return isScan(c) && isForm(c, Direction::Forward, Fold::Exact); }

// The long-needle rows over English whose needles are 4 KiB or more, absent
// or found late.
bool isLongEnglishNeedle(C c) {
    return c.group == Group::LongNeedle && c.needle.size() >= 4096 && c.name.rfind("en-", 0) == 0;
}

// The per-call target has one value for each fitted series, not for each
// row: it is given on the series' largest region only.
O perCallValue(R r, C c) {
    if (c.group != Group::PerCall || !isExact(c) || c.haystack->size() != 256) return {};
    return perCallRatio(r, c.form.direction, c.needle.size());
}

std::vector<Target> targets() {
    return {
        {"forward exact: seekra >= 2x memmem", false, 2.0,
         [](R r, C c) -> O { return isForwardScan(c) ? r.speedup(c, "memmem") : O{}; }},
        {"forward exact, small alphabets: seekra >= 2x memmem", false, 2.0,
         [](R r, C c) -> O {
             return isForwardScan(c) && c.group == Group::SmallAlphabet ? r.speedup(c, "memmem") : O{};
         }},
        {"forward exact, long needles: seekra >= 2x memmem", false, 2.0,
         [](R r, C c) -> O { return isForwardScan(c) && c.group == Group::LongNeedle ? r.speedup(c, "memmem") : O{}; }},
        {"forward exact: seekra >= 1.0x memchr crate Finder, every row", false, 1.0,
         [](R r, C c) -> O { return isForwardScan(c) ? r.speedup(c, "mc.Finder") : O{}; }},
        {"forward exact: seekra >= 1.3x memchr crate Finder, geometric mean", false, 1.3,
         [](R r, C c) -> O { return isForwardScan(c) ? r.speedup(c, "mc.Finder") : O{}; }, true},
        {"forward exact: seekra >= 3x boyer_moore_horspool", false, 3.0,
         [](R r, C c) -> O { return isForwardScan(c) ? r.speedup(c, "bmh") : O{}; }},
        {"case-insensitive: seekra >= Hyperscan caseless", false, 1.0,
         [](R r, C c) -> O { return isScan(c) && !isExact(c) ? r.speedup(c, "hs") : O{}; }},
        {"case-insensitive, small alphabets: seekra >= 1.5x Hyperscan caseless", false, 1.5,
         [](R r, C c) -> O {
             return isScan(c) && !isExact(c) && c.group == Group::SmallAlphabet ? r.speedup(c, "hs") : O{};
         }},
        {"case-insensitive: seekra >= 5x strcasestr", false, 5.0,
         [](R r, C c) -> O { return isScan(c) && !isExact(c) ? r.speedup(c, "strcasestr") : O{}; }},
        {"absent needles: backward time <= 1.25x forward time", true, 1.25,
         [](R r, C c) -> O { return isScan(c) ? r.backwardOverForward(c) : O{}; }},
        {"small alphabets: backward time <= 1.25x forward time", true, 1.25,
         [](R r, C c) -> O {
             if (!isScan(c) || c.group != Group::SmallAlphabet || c.form.direction != Direction::Backward) return {};
             const Case* forward = r.inForm(c, Direction::Forward, c.form.fold);
             return forward ? ratio(r.seconds(c, "seekra"), r.seconds(*forward, "seekra")) : O{};
         }},
        {"backward exact: seekra >= 10x string_view::rfind", false, 10.0,
         [](R r, C c) -> O { return isScan(c) && isForm(c, Direction::Backward, Fold::Exact) ? r.speedup(c, "sv.rfind") : O{}; }},
        {"absent needles of >= 2 bytes: seekra >= 0.5x memchr (absent byte)", false, 0.5,
         [](R r, C c) -> O { return isScan(c) && isAbsent(c) && c.needle.size() >= 2 ? r.speedup(c, "memchr") : O{}; }},
        {"counting a one-byte needle: seekra >= 0.95x a memchr loop", false, 0.95,
         [](R r, C c) -> O { return c.task == Task::Count ? r.speedup(c, "memchr-call") : O{}; }},
        {"counting frequent matches: seekra >= 1x the memchr crate's Finder loop", false, 1.0,
         [](R r, C c) -> O {
             if (c.task != Task::Count) return {};
             return r.speedup(c, isForward(c) ? "mc.Finder" : "mc.FinderRev");
         }},
        {"tiny regions (16-64 B) through a handle: seekra >= 1x the memchr crate's Finder", false, 1.0,
         [](R r, C c) -> O {
             if (c.group != Group::TinyRegion) return {};
             return r.speedup(c, isForward(c) ? "mc.Finder" : "mc.FinderRev");
         }},
        {"per-call cost through a handle (line intercept): <= 3x memchr's", true, 3.0, perCallValue},
        {"one-shot on 16-, 32-, 64-byte regions: time <= 3x memmem's", true, 3.0,
         [](R r, C c) -> O { return c.group == Group::OneShot ? r.oneShotOverMemmem(c) : O{}; }},
        {"one-shot on 4 KiB regions, needles of 16-256 bytes: time <= 1.5x memmem's", true, 1.5,
         [](R r, C c) -> O {
             return c.group == Group::OneShotRegion && c.needle.size() <= 256 ? r.oneShotOverMemmem(c) : O{};
         }},
        {"one-shot, 4-16 KiB needles over English, forward exact: >= 2x memmem", false, 2.0,
         [](R r, C c) -> O {
             return isLongEnglishNeedle(c) && isForwardScan(c) ? ratio(r.seconds(c, "memmem"), r.seconds(c, "oneshot"))
                                                               : O{};
         }},
        {"one-shot, 4-16 KiB needles over English: >= 60 GB/s", false, 60.0,
         [](R r, C c) -> O { return isLongEnglishNeedle(c) && isScan(c) ? r.gigabytesPerSecond(c, "oneshot") : O{}; }},
    };
}

std::string rowLabel(const Case& c) {
    if (c.group == Group::PerCall)
        return std::string(c.form.tag) + " needle of " + std::to_string(c.needle.size());
    return c.name + " " + std::string(c.form.tag);
}

bool meets(const Target& target, double value) { return target.atMost ? value <= target.bound : value >= target.bound; }

// A bound of a fixed part plus a part a pattern byte, on one figure of a
// handle: each row's figure over its own bound, at most 1.
struct HandleTarget {
    std::string text;
    double fixed;
    double perByte;
    double HandleCost::*figure;
};

std::vector<HandleTarget> handleTargets() {
    return {
        {"handle memory: <= 8 KiB + 8 bytes a pattern byte", 8192, 8, &HandleCost::bytes},
        {"CreateFindHandle: <= 2 us + 20 ns a pattern byte", 2000, 20, &HandleCost::createNs},
    };
}

}  // namespace

void printTargets(std::ostream& out, const Results& results) {
    out << "\nSpeed targets: goals for seekra's speed, not checks of this run (every answer above was checked;\n"
           "a wrong one is marked FAIL and makes the exit status 1). Each line names its weakest row.\n";
    for (const Target& target : targets()) {
        std::size_t rows = 0, met = 0;
        const Case* worst = nullptr;
        double worstValue = 0, logSum = 0;
        for (const Case& c : results.cases()) {
            const auto value = target.value(results, c);
            if (!value) continue;
            ++rows;
            logSum += std::log(*value);
            if (meets(target, *value)) ++met;
            const bool worse = target.atMost ? *value > worstValue : *value < worstValue;
            if (!worst || worse) {
                worst = &c;
                worstValue = *value;
            }
        }
        char line[512];
        if (rows == 0) {
            std::snprintf(line, sizeof line, "  n/a      %-72s (nothing measured)\n", target.text.c_str());
        } else if (target.onGeometricMean) {
            const double mean = std::exp(logSum / static_cast<double>(rows));
            std::snprintf(line, sizeof line, "  %-8s %-72s %.2f over %zu rows\n",
                          meets(target, mean) ? "met" : "not met", target.text.c_str(), mean, rows);
        } else {
            std::snprintf(line, sizeof line, "  %-8s %-72s %zu of %zu rows; weakest %.2f (%s)\n",
                          met == rows ? "met" : "not met", target.text.c_str(), met, rows, worstValue,
                          rowLabel(*worst).c_str());
        }
        out << line;
    }
}

void printHandleTargets(std::ostream& out, const std::vector<HandleCost>& costs) {
    for (const HandleTarget& target : handleTargets()) {
        std::size_t met = 0;
        const HandleCost* worst = nullptr;
        double worstShare = 0;
        for (const HandleCost& c : costs) {
            const double share = c.*target.figure / (target.fixed + target.perByte * static_cast<double>(c.m));
            if (share <= 1) ++met;
            if (!worst || share > worstShare) {
                worst = &c;
                worstShare = share;
            }
        }
        char line[512];
        if (!worst) {
            std::snprintf(line, sizeof line, "  n/a      %-72s (nothing measured)\n", target.text.c_str());
        } else {
            const std::string label = std::string(worst->pattern) + " m=" + std::to_string(worst->m);
            std::snprintf(line, sizeof line, "  %-8s %-72s %zu of %zu rows; weakest %.2f of its bound (%s)\n",
                          met == costs.size() ? "met" : "not met", target.text.c_str(), met, costs.size(),
                          worstShare, label.c_str());
        }
        out << line;
    }
}

}  // namespace bench
