// SPDX-License-Identifier: MIT
// seekra_bench: times seekra and its peers over every case in one run.
//
//   seekra_bench [--full] [--data DIR] [--quiet] [--plain] [Google Benchmark flags]
//   seekra_bench --file PATH --needle TEXT [--ic] [--backward] [--full] [--quiet]
//
// By default it runs every benchmark briefly and prints the key, one row per
// case (GB/s for each engine, seekra's ratio to each peer), the speed
// targets and the summary. --full runs the same table for its figures.
// --plain leaves the output to Google Benchmark (filters, repetitions, JSON
// output all work). --file times one search of the user's own in the same
// way. Every answer is checked while it is timed; a wrong one fails its
// benchmark and makes the exit status 1.
//
// A table's ratios compare numbers taken minutes apart, and a shared
// machine's speed drifts by a quarter over such spans. So the full table
// runs every benchmark in three rounds (kFullRun), each a third as long, and
// keeps each one's fastest round: every row then has three chances spread
// over the whole run to be timed in the same fast stretch as its peers.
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

#include "data_cases.h"
#include "engines.h"
#include "file_case.h"
#include "generated_cases.h"
#include "handle_costs.h"
#include "measurements.h"
#include "progress.h"
#include "results.h"
#include "run_length.h"
#include "scan_path_name.h"
#include "summary.h"
#include "table.h"
#include "targets.h"

namespace {

struct Options {
    bool full = false;
    bool plain = false;
    bool quiet = false;
    std::optional<std::filesystem::path> data;
    std::optional<bench::FileSearch> file;
};

constexpr std::string_view kUsage =
    "seekra_bench [--full] [--data DIR] [--quiet] [--plain] [Google Benchmark flags]\n"
    "seekra_bench --file PATH --needle TEXT [--ic] [--backward] [--full] [--quiet]\n"
    "  (no flag)        every benchmark briefly (about half a minute): the key, the table of\n"
    "                   GB/s and ratios, a handle's bytes and build time, the targets, then the\n"
    "                   summary; --table and\n"
    "                   --quick say the same\n"
    "  --full           the same table for its figures: three rounds spread over the run, the\n"
    "                   fastest kept; its expected length is printed first (half an hour\n"
    "                   with --data)\n"
    "  --data DIR       also run the rows over public texts, read from DIR: the English\n"
    "                   subtitles, Sherlock Holmes and the pathological inputs of the Rust\n"
    "                   memchr crate's benchmark haystacks, flat in one directory under these\n"
    "                   names (\"The data directory\" in bench/README.md says where to get them):\n"
    "                   ";
constexpr std::string_view kUsageEnd =
    ";\n"
    "                   without --data only the generated rows run\n"
    "  --plain          Google Benchmark's own output, one line a benchmark, instead of the table\n"
    "  --quiet          no progress on stderr\n"
    "  --file PATH      time seekra and the peers searching PATH for the --needle TEXT,\n"
    "                   forward and exact unless --backward or --ic (ASCII case-insensitive)\n\n";

void printUsage() {
    std::cout << kUsage;
    std::size_t column = 19;
    for (std::size_t i = 0; i < bench::kDataFiles.size(); ++i) {
        const std::string_view name = bench::kDataFiles[i].name;
        if (i > 0 && column + name.size() + 2 > 96) {
            std::cout << ",\n                   ";
            column = 19;
        } else if (i > 0) {
            std::cout << ", ";
            column += 2;
        }
        std::cout << name;
        column += name.size();
    }
    std::cout << kUsageEnd;
}

// Takes this program's own flags out of argv, leaving Google Benchmark's.
Options takeOwnFlags(int& argc, char** argv) {
    Options options;
    std::optional<std::filesystem::path> file;
    std::optional<std::string> needle;
    bool ic = false, backward = false, quick = false, table = false;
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
        if (arg == "--full") {
            options.full = true;
        } else if (arg == "--plain") {
            options.plain = true;
        } else if (arg == "--table") {
            table = true;
        } else if (arg == "--quick") {
            quick = true;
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
            if (arg == "--help" || arg == "-h") printUsage();
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (quick && options.full) throw std::runtime_error("--quick and --full exclude each other");
    if (table && options.plain) throw std::runtime_error("--table and --plain exclude each other");
    if (file.has_value() != needle.has_value()) throw std::runtime_error("--file and --needle go together");
    if ((ic || backward) && !file) throw std::runtime_error("--ic and --backward go with --file");
    if (file && options.plain) throw std::runtime_error("--file prints a table; --plain does not go with it");
    if (file && options.data) throw std::runtime_error("--file and --data exclude each other");
    if (file) {
        options.file = bench::FileSearch{*file, *needle, backward ? bench::Direction::Backward : bench::Direction::Forward,
                                         ic ? bench::Fold::IgnoreCase : bench::Fold::Exact};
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
    if (options.data) set.cases = bench::dataCases(*options.data);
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
    const bench::RunLength length = options.full ? bench::kFullRun : bench::kQuickRun;

    bench::Measurements measurements(set.cases, bench::engines());
    {
        // Plain mode's own lines say what runs when they reach a terminal;
        // the progress is for its output that goes elsewhere, and for the
        // table, which waits until the end.
        bench::Progress progress(!options.quiet && (!options.plain || isatty(STDOUT_FILENO) != 1));
        const std::size_t selected =
            measurements.registerBenchmarks(length.minSeconds, length.rounds, progress, benchmark::GetBenchmarkFilter());
        if (!options.quiet) std::cerr << "seekra_bench: " << bench::describe(length, selected) << '\n';
        if (!options.plain) {
            bench::CollectingReporter collector(measurements, nullptr);
            for (int round = 0; round < length.rounds; ++round) {
                measurements.startRound();
                benchmark::RunSpecifiedBenchmarks(&collector);
            }
            progress.finish();
            const bench::Results results(measurements, set.cases);
            std::cout << collector.context() << head;
            bench::printTable(std::cout, results);
            if (!options.file) {
                const std::vector<bench::HandleCost> handleCosts = bench::measureHandleCosts();
                bench::printHandleCosts(std::cout, handleCosts);
                bench::printTargets(std::cout, results);
                bench::printHandleTargets(std::cout, handleCosts);
                bench::printSummary(std::cout, results);
            }
        } else {
            std::cerr << head;
            benchmark::RunSpecifiedBenchmarks();
        }
    }
    benchmark::Shutdown();

    const auto failures = measurements.failures();
    for (const bench::Measurement* m : failures) {
        std::cerr << "FAILED " << m->name << ": " << m->failure << '\n';
        if (!options.plain) std::cout << "FAILED " << m->name << ": " << m->failure << '\n';
    }
    if (!failures.empty()) {
        std::cerr << "seekra_bench: " << failures.size() << " benchmark(s) gave a wrong answer or could not run\n";
        return 1;
    }
    return 0;
}
