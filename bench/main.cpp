// SPDX-License-Identifier: MIT
// seekra_bench: times seekra and its peers over every case in one run.
//
//   seekra_bench [--table] [--quick] [--quiet] [--data DIR] [Google Benchmark flags]
//   seekra_bench --file PATH --needle TEXT [--ic] [--backward] [--quick] [--quiet]
//
// Without --table it is a plain Google Benchmark program (filters, repetitions,
// JSON output all work). With --table it prints the key, one row per case
// (GB/s for each engine, seekra's ratio to each peer), then the speed
// targets. --file times one search of the user's own in the same way. Every
// answer is checked while it is timed; a wrong one fails its benchmark and
// makes the exit status 1.
//
// A table's ratios compare numbers taken minutes apart, and this machine's
// speed drifts by a quarter over such spans. So the table runs every
// benchmark in kTableRounds rounds, each a third as long, and keeps each
// one's fastest round: every row then has three chances spread over the
// whole run to be timed in the same fast stretch as its peers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "case_file.h"
#include "engines.h"
#include "file_case.h"
#include "generated_cases.h"
#include "measurements.h"
#include "progress.h"
#include "results.h"
#include "scan_path_name.h"
#include "table.h"
#include "targets.h"

namespace {

constexpr int kTableRounds = 3;

struct Options {
    bool table = false;
    bool quick = false;
    bool quiet = false;
    std::optional<std::filesystem::path> data;
    std::optional<bench::FileSearch> file;
};

constexpr std::string_view kUsage =
    "seekra_bench [--table] [--quick] [--quiet] [--data DIR] [Google Benchmark flags]\n"
    "seekra_bench --file PATH --needle TEXT [--ic] [--backward] [--quick] [--quiet]\n"
    "  --table          print the key, the table of GB/s and ratios, then the speed targets;\n"
    "                   each benchmark runs in three rounds spread over the run, the fastest kept\n"
    "  --quick          short runs (about 10 ms a benchmark), for CI\n"
    "  --quiet          no progress line on stderr (it is shown only on a terminal anyway)\n"
    "  --data DIR       also run the cases of DIR/cases.tsv and the rows over its English text;\n"
    "                   without it only the generated cases run\n"
    "  --file PATH      time seekra and the peers searching PATH for the --needle TEXT,\n"
    "                   forward and exact unless --backward or --ic (ASCII case-insensitive)\n\n";

// Takes this program's own flags out of argv, leaving Google Benchmark's.
Options takeOwnFlags(int& argc, char** argv) {
    Options options;
    std::optional<std::filesystem::path> file;
    std::optional<std::string> needle;
    bool ic = false, backward = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A flag's value, given as --flag=VALUE or as the next argument.
        auto value = [&](std::string_view flag) -> std::optional<std::string> {
            if (arg.substr(0, flag.size() + 1) == std::string(flag) + "=") return std::string(arg.substr(flag.size() + 1));
            if (arg != flag) return std::nullopt;
            if (i + 1 == argc) throw std::runtime_error(std::string(flag) + " needs a value");
            return std::string(argv[++i]);
        };
        if (arg == "--table") {
            options.table = true;
        } else if (arg == "--quick") {
            options.quick = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--ic") {
            ic = true;
        } else if (arg == "--backward") {
            backward = true;
        } else if (auto dir = value("--data")) {
            options.data = *dir;
        } else if (auto path = value("--file")) {
            file = *path;
        } else if (auto text = value("--needle")) {
            needle = *text;
        } else {
            if (arg == "--help" || arg == "-h") std::cout << kUsage;
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (file.has_value() != needle.has_value()) throw std::runtime_error("--file and --needle go together");
    if ((ic || backward) && !file) throw std::runtime_error("--ic and --backward go with --file");
    if (file) {
        options.file = bench::FileSearch{*file, *needle, backward ? bench::Direction::Backward : bench::Direction::Forward,
                                         ic ? bench::Fold::IgnoreCase : bench::Fold::Exact};
        options.table = true;
    }
    return options;
}

struct CaseSet {
    std::vector<bench::Case> cases;
    std::string origin;  // where the haystacks came from, for the report's head
};

CaseSet loadCases(const Options& options) {
    if (options.file) return {bench::fileCases(*options.file), "haystack: " + options.file->file.string()};
    CaseSet set;
    if (options.data) set.cases = bench::loadCaseFile(*options.data, std::cerr);
    bench::GeneratedCases generated = bench::generatedCases(options.data);
    for (bench::Case& c : generated.cases) set.cases.push_back(std::move(c));
    set.origin = (options.data ? "data: " + options.data->string() : std::string("data: none (no --data), generated cases only")) +
                 "\nsource-code haystack: " + generated.codeOrigin;
    return set;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CaseSet set;
    try {
        options = takeOwnFlags(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        set = loadCases(options);
    } catch (const std::exception& e) {
        std::cerr << "seekra_bench: " << e.what() << '\n';
        return 2;
    }
    const std::string head = std::string("seekra scan path: ") + bench::activeScanPathName() + "\n" + set.origin + "\n";

    bench::Measurements measurements(set.cases, bench::engines());
    {
        // Plain mode's own lines say what runs when they reach a terminal;
        // the progress line is for output that goes elsewhere, or waits for
        // the table.
        bench::Progress progress(!options.quiet && (options.table || isatty(STDOUT_FILENO) != 1));
        // A quick run is for checking answers, not for its numbers.
        const int rounds = options.table && !options.quick ? kTableRounds : 1;
        measurements.registerBenchmarks(options.quick, rounds, progress, benchmark::GetBenchmarkFilter());
        if (options.table) {
            bench::CollectingReporter collector(measurements, nullptr);
            for (int round = 0; round < rounds; ++round) {
                measurements.startRound();
                benchmark::RunSpecifiedBenchmarks(&collector);
            }
            progress.finish();
            const bench::Results results(measurements, set.cases);
            std::cout << collector.context() << head;
            bench::printTable(std::cout, results);
            if (!options.file) bench::printTargets(std::cout, results);
        } else {
            std::cerr << head;
            benchmark::RunSpecifiedBenchmarks();
        }
    }
    benchmark::Shutdown();

    const auto failures = measurements.failures();
    for (const bench::Measurement* m : failures) {
        std::cerr << "FAILED " << m->name << ": " << m->failure << '\n';
        if (options.table) std::cout << "FAILED " << m->name << ": " << m->failure << '\n';
    }
    if (!failures.empty()) {
        std::cerr << "seekra_bench: " << failures.size() << " benchmark(s) gave a wrong answer or could not run\n";
        return 1;
    }
    return 0;
}
