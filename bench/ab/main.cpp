// SPDX-License-Identifier: MIT
// seekra_ab: the same searches through two builds of libseekra.so in one
// process, calls alternated, and the ratio of their speeds row by row.
//
//   seekra_ab --a OLD.so --b NEW.so [--filter SUBSTRING] [--trials N] [--quick]
//             [--data DIR]
//
// Both libraries read SEEKRA_SCAN_PATH from the environment, so setting it
// before the run forces the same path on both.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cases.h"
#include "library.h"
#include "timing.h"

namespace {

struct Options {
    std::string a;
    std::string b;
    std::string filter;
    std::string data;
    int trials = 9;
    double trialSeconds = 0.003;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: seekra_ab --a LIB.so --b LIB.so [--filter SUBSTRING] [--trials N] [--quick] [--data DIR]\n"
                 "  Times the same searches through both libraries, alternated; B/A above 1 is B faster.\n"
                 "  --data DIR adds sherlock-huge.txt and opensubtitles-en-huge.txt from DIR.\n"
                 "  SEEKRA_SCAN_PATH, set before the run, applies to both libraries.\n");
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    bool trialsGiven = false;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const auto value = [&]() -> std::string {
            if (k + 1 >= argc) usage();
            return argv[++k];
        };
        if (arg == "--a") {
            options.a = value();
        } else if (arg == "--b") {
            options.b = value();
        } else if (arg == "--filter") {
            options.filter = value();
        } else if (arg == "--data") {
            options.data = value();
        } else if (arg == "--trials") {
            options.trials = std::atoi(value().c_str());
            trialsGiven = true;
            if (options.trials < 1) usage();
        } else if (arg == "--quick") {
            if (!trialsGiven) options.trials = 3;
            options.trialSeconds = 0.001;
        } else {
            usage();
        }
    }
    if (options.a.empty() || options.b.empty()) usage();
    return options;
}

const char* unitOf(ab::Figure figure) { return figure == ab::Figure::NsPerCall ? "ns" : "GB/s"; }

// The case's figure for one pass of the given seconds.
double figureOf(const ab::Case& c, double seconds) {
    if (c.figure == ab::Figure::NsPerCall) return seconds * 1e9 / static_cast<double>(c.regions.size());
    double bytes = 0;
    for (const ab::Region& region : c.regions) bytes += static_cast<double>(region.length);
    return bytes / seconds / 1e9;
}

struct Row {
    const ab::Case* c;
    double a;
    double b;
    double ratio;  // above 1: B faster
    unsigned long long matches;
};

Row measure(const ab::Library& a, const ab::Library& b, const ab::Case& c, const Options& options) {
    const ab::Bound boundA(a, c);
    const ab::Bound boundB(b, c);
    const ab::Timing timing = ab::timeAlternated(boundA, boundB, c, options.trials, options.trialSeconds);
    return {&c, figureOf(c, timing.secondsA), figureOf(c, timing.secondsB), timing.secondsA / timing.secondsB,
            static_cast<unsigned long long>(timing.digest.matches)};
}

void printFigures(const Row& row) {
    std::printf("%-40s %10.2f %10.2f %6.3f  %s", row.c->name.c_str(), row.a, row.b, row.ratio, unitOf(row.c->figure));
}

std::string familyOf(const std::string& name) { return name.substr(0, name.find('/')); }

double geometricMean(const std::vector<double>& ratios) {
    double logs = 0;
    for (double r : ratios) logs += std::log(r);
    return std::exp(logs / static_cast<double>(ratios.size()));
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const ab::Library a = ab::loadLibrary(options.a);
    const ab::Library b = ab::loadLibrary(options.b);
    const int core = ab::pinToOneCore();
    const char* path = std::getenv("SEEKRA_SCAN_PATH");

    std::vector<ab::Case> cases = ab::allCases(options.data);
    std::printf("A: %s\nB: %s\n", options.a.c_str(), options.b.c_str());
    std::printf("SEEKRA_SCAN_PATH: %s; %s; best of %d trials of ~%.0f ms each, A and B alternated\n",
                path != nullptr && *path != '\0' ? path : "(unset: each library's fastest)",
                core >= 0 ? ("pinned to core " + std::to_string(core)).c_str() : "not pinned", options.trials,
                options.trialSeconds * 1e3);
    std::printf("%-40s %10s %10s %6s  unit (ratio above 1: B faster)\n", "case", "A", "B", "B/A");

    std::vector<Row> rows;
    for (const ab::Case& c : cases) {
        if (!options.filter.empty() && c.name.find(options.filter) == std::string::npos) continue;
        rows.push_back(measure(a, b, c, options));
        const Row& row = rows.back();
        printFigures(row);
        if (c.counting) std::printf("  %llu matches", row.matches);
        std::printf("\n");
        std::fflush(stdout);
    }
    if (rows.empty()) {
        std::printf("no case matches the filter\n");
        return 0;
    }

    std::vector<double> ratios;
    std::map<std::string, std::vector<double>> families;
    std::vector<std::string> order;
    for (const Row& row : rows) {
        ratios.push_back(row.ratio);
        const std::string family = familyOf(row.c->name);
        if (families[family].empty()) order.push_back(family);
        families[family].push_back(row.ratio);
    }
    double lowest = ratios[0];
    double highest = ratios[0];
    for (double r : ratios) {
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    std::printf("\ngeometric mean of B/A over %zu rows: %.3f (lowest %.3f, highest %.3f)\n", rows.size(),
                geometricMean(ratios), lowest, highest);
    std::printf("by family:");
    for (const std::string& family : order) std::printf(" %s %.3f", family.c_str(), geometricMean(families[family]));
    // A moment of a busy machine can cost one library a whole row, so each
    // slow row is measured once more: one that reads well again was noise.
    std::printf("\nrows below 0.95, and the same row run again:\n");
    int below = 0;
    for (const Row& row : rows) {
        if (row.ratio >= 0.95) continue;
        const Row again = measure(a, b, *row.c, options);
        std::printf("  ");
        printFigures(row);
        std::printf("   again %10.2f %10.2f %6.3f\n", again.a, again.b, again.ratio);
        ++below;
    }
    if (below == 0) std::printf("  none\n");
    return 0;
}
