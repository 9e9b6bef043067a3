// Each target is a bound on one ratio over a set of rows; it passes when
// every row it applies to meets the bound. Rows that were not measured (a
// peer not built, a benchmark filtered out) are left out, and a target with
// no rows says so.
#include "targets.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {
namespace {

struct Target {
    std::string text;
    bool atMost;  // the bound is an upper one (a time ratio)
    double bound;
    // The ratio for a case, or nothing when the target does not apply to it.
    std::function<std::optional<double>(const Results&, const Case&)> value;
};

bool isAbsent(const Case& c) { return c.expected == kNoMatch; }
bool isForm(const Case& c, Direction d, Fold f) { return c.form.direction == d && c.form.fold == f; }

std::vector<Target> targets() {
    using R = const Results&;
    using C = const Case&;
    using O = std::optional<double>;
    return {
        {"forward exact: seekra >= 2x memmem", false, 2.0,
         [](R r, C c) -> O {
             if (c.tiny || !isForm(c, Direction::Forward, Fold::Exact)) return {};
             return r.speedup(c, "memmem");
         }},
        {"forward exact: seekra >= 3x boyer_moore_horspool", false, 3.0,
         [](R r, C c) -> O {
             if (c.tiny || !isForm(c, Direction::Forward, Fold::Exact)) return {};
             return r.speedup(c, "bmh");
         }},
        {"case-insensitive: seekra >= Hyperscan caseless", false, 1.0,
         [](R r, C c) -> O {
             if (c.tiny || c.form.fold != Fold::IgnoreCase) return {};
             return r.speedup(c, "hs");
         }},
        {"case-insensitive: seekra >= 5x strcasestr", false, 5.0,
         [](R r, C c) -> O {
             if (c.tiny || c.form.fold != Fold::IgnoreCase) return {};
             return r.speedup(c, "strcasestr");
         }},
        {"absent needles: backward time <= 1.25x forward time", true, 1.25,
         [](R r, C c) -> O { return c.tiny ? O{} : r.backwardOverForward(c); }},
        {"backward exact: seekra >= 10x string_view::rfind", false, 10.0,
         [](R r, C c) -> O {
             if (c.tiny || !isForm(c, Direction::Backward, Fold::Exact)) return {};
             return r.speedup(c, "sv.rfind");
         }},
        {"absent needles of >= 2 bytes: seekra >= 0.5x memchr (absent byte)", false, 0.5,
         [](R r, C c) -> O {
             if (c.tiny || !isAbsent(c) || c.needle.size() < 2) return {};
             return r.speedup(c, "memchr");
         }},
        {"one-shot on 16-byte haystacks: time <= 3x memmem's", true, 3.0,
         [](R r, C c) -> O {
             if (!c.tiny || c.haystack->size() != 16) return {};
             const Case* forward = r.inForm(c, Direction::Forward, Fold::Exact);
             return forward ? ratio(r.seconds(c, "oneshot"), r.seconds(*forward, "memmem")) : O{};
         }},
    };
}

std::string rowLabel(const Case& c) { return c.name + " " + std::string(c.form.tag); }

}  // namespace

void printTargets(std::ostream& out, const Results& results) {
    out << "\nTargets (informational; a MISS does not change the exit status):\n";
    for (const Target& target : targets()) {
        std::size_t rows = 0, met = 0;
        const Case* worst = nullptr;
        double worstValue = 0;
        for (const Case& c : results.cases()) {
            const auto value = target.value(results, c);
            if (!value) continue;
            ++rows;
            const bool ok = target.atMost ? *value <= target.bound : *value >= target.bound;
            if (ok) ++met;
            const bool worse = target.atMost ? *value > worstValue : *value < worstValue;
            if (!worst || worse) {
                worst = &c;
                worstValue = *value;
            }
        }
        char line[512];
        if (rows == 0) {
            std::snprintf(line, sizeof line, "  n/a   %-68s (nothing measured)\n", target.text.c_str());
        } else {
            std::snprintf(line, sizeof line, "  %-5s %-68s %zu/%zu rows; worst %.2f (%s)\n",
                          met == rows ? "PASS" : "MISS", target.text.c_str(), met, rows, worstValue,
                          rowLabel(*worst).c_str());
        }
        out << line;
    }
}

}  // namespace bench
