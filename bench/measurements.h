// SPDX-License-Identifier: MIT
// Every timed search of a run: what it is, its prepared search, and what the
// run found out (time per call, or why it failed). The benchmarks write here
// and the table and the target check read from here.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "case.h"
#include "engines.h"
#include "progress.h"

namespace bench {

struct Measurement {
    std::string name;  // "<form>/<case>/<engine>", or "memchr/<haystack>" for a ceiling
    std::string label; // the same for the progress line: "fwd <case>, <engine>" or "<haystack>, memchr ceiling"
    Search search;     // empty when preparing failed
    std::ptrdiff_t expected = kNoMatch;
    std::size_t bytes = 0;  // the haystack's size, whatever the direction
    // Results: the fastest time over repetitions and rounds, or why it failed.
    std::optional<double> secondsPerCall;
    std::string failure;
    bool started = false;
};

std::string measurementName(const Case& c, std::string_view engine);
std::string ceilingName(const Haystack& haystack);

class Measurements {
public:
    // One measurement for each engine that fits each case, and one memchr
    // ceiling for each haystack; prepares them all, untimed.
    Measurements(const std::vector<Case>& cases, std::span<const Engine> engines);

    // Registers each with Google Benchmark to run for at least minSeconds
    // in each round. Returns how many the filter (Google Benchmark's
    // --benchmark_filter) selects, which the progress line counts in every
    // round.
    std::size_t registerBenchmarks(double minSeconds, int rounds, Progress& progress, const std::string& filter);
    // Before each round: every benchmark's next call is its start again.
    void startRound();

    const Measurement* find(const std::string& name) const;
    // The fastest time per call, or nothing if it did not run or failed.
    std::optional<double> seconds(const std::string& name) const;
    std::vector<const Measurement*> failures() const;

    // Records each run's time into its measurement.
    void record(const benchmark::BenchmarkReporter::Run& run);

private:
    void add(std::string name, std::string label, const std::function<Search()>& prepare, std::ptrdiff_t expected,
             std::size_t bytes);

    std::vector<std::unique_ptr<Measurement>> all_;
    std::map<std::string, Measurement*, std::less<>> byName_;
};

// Passes every run to the measurements, and on to a display reporter when
// there is one (plain mode); without one it keeps only the machine context
// for the table.
class CollectingReporter : public benchmark::BenchmarkReporter {
public:
    CollectingReporter(Measurements& measurements, benchmark::BenchmarkReporter* display)
        : measurements_(measurements), display_(display) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    std::string context() const { return context_.str(); }

private:
    Measurements& measurements_;
    benchmark::BenchmarkReporter* display_;
    std::ostringstream context_;
};

}  // namespace bench
