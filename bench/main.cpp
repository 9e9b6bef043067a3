// seekra_bench: times seekra and its peers over every case in one run.
//
//   seekra_bench [--table] [--quick] [--data=DIR] [Google Benchmark flags]
//
// Without --table it is a plain Google Benchmark program (filters, repetitions,
// JSON output all work). With --table it prints one row per case: GB/s for
// each engine, seekra's ratio to each peer, then the speed targets. Every
// answer is checked while it is timed; a wrong one fails its benchmark and
// makes the exit status 1.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_file.h"
#include "engines.h"
#include "generated_cases.h"
#include "measurements.h"
#include "results.h"
#include "table.h"
#include "targets.h"

namespace {

struct Options {
    bool table = false;
    bool quick = false;
    std::filesystem::path data = SEEKRA_BENCH_DATA_DIR;
};

// Takes this program's own flags out of argv, leaving Google Benchmark's.
Options takeOwnFlags(int& argc, char** argv) {
    Options options;
    if (const char* fromEnvironment = std::getenv("SEEKRA_BENCH_DATA"); fromEnvironment && *fromEnvironment)
        options.data = fromEnvironment;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--table") {
            options.table = true;
        } else if (arg == "--quick") {
            options.quick = true;
        } else if (arg.substr(0, 7) == "--data=") {
            options.data = std::string(arg.substr(7));
        } else {
            if (arg == "--help" || arg == "-h") {
                std::cout << "seekra_bench [--table] [--quick] [--data=DIR] [Google Benchmark flags]\n"
                             "  --table     print the table of GB/s and ratios, then the targets\n"
                             "  --quick     short runs (about 10 ms a benchmark), for CI\n"
                             "  --data=DIR  haystacks and cases.tsv (default: $SEEKRA_BENCH_DATA, else "
                          << SEEKRA_BENCH_DATA_DIR << ")\n\n";
            }
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = takeOwnFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<bench::Case> cases;
    try {
        cases = bench::loadCaseFile(options.data, std::cerr);
        for (bench::Case& c : bench::generatedCases()) cases.push_back(std::move(c));
    } catch (const std::exception& e) {
        std::cerr << "seekra_bench: " << e.what() << '\n';
        return 2;
    }

    bench::Measurements measurements(cases, bench::engines());
    measurements.registerBenchmarks(options.quick);

    if (options.table) {
        bench::CollectingReporter collector(measurements, nullptr);
        benchmark::RunSpecifiedBenchmarks(&collector);
        const bench::Results results(measurements, cases);
        std::cout << collector.context();
        bench::printTable(std::cout, results);
        bench::printTargets(std::cout, results);
    } else {
        benchmark::RunSpecifiedBenchmarks();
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
