// SPDX-License-Identifier: MIT
// Building, registering and recording the measurements. The timed loop checks
// every answer: a search that returns anything but the expected offset stops
// its benchmark with an error instead of producing a number.
#include "measurements.h"

#include <regex.h>

#include <set>
#include <stdexcept>

namespace bench {
namespace {

void timeSearch(benchmark::State& state, Measurement& m, Progress& progress) {
    // Google Benchmark calls this several times while it settles on a
    // number of iterations; the first call is the benchmark's start.
    if (!m.started) {
        m.started = true;
        progress.starting(m.label);
    }
    // A wrong answer in one round is not timed again in the next.
    if (!m.search || !m.failure.empty()) {
        state.SkipWithError(m.failure.c_str());
        return;
    }
    for (auto _ : state) {
        const std::ptrdiff_t found = m.search();
        benchmark::DoNotOptimize(found);
        if (found != m.expected) {
            m.failure = "returned offset " + std::to_string(found) + ", expected " + std::to_string(m.expected);
            state.SkipWithError(m.failure.c_str());
            break;
        }
    }
    // Decimal gigabytes, shown per second ("GB=12.3/s"): Google Benchmark's
    // own bytes_per_second would print binary units.
    state.counters["GB"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(m.bytes) / 1e9,
                                              benchmark::Counter::kIsRate, benchmark::Counter::kIs1000);
}

// Google Benchmark's filter, read the way it reads it: a POSIX extended
// regular expression searched for in the name, everything for an empty
// filter or "all", and the complement for one that starts with '-'.
class Filter {
public:
    explicit Filter(const std::string& filter)
        : all_(filter.empty() || filter == "all"), negative_(!all_ && filter[0] == '-') {
        if (all_) return;
        const std::string pattern = negative_ ? filter.substr(1) : filter;
        compiled_ = regcomp(&regex_, pattern.c_str(), REG_EXTENDED | REG_NOSUB) == 0;
    }
    ~Filter() {
        if (compiled_) regfree(&regex_);
    }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // A filter that does not compile selects nothing, as Google Benchmark's.
    bool selects(const std::string& name) const {
        if (all_) return true;
        if (!compiled_) return false;
        return (regexec(&regex_, name.c_str(), 0, nullptr, 0) == 0) != negative_;
    }

private:
    bool all_;
    bool negative_;
    bool compiled_ = false;
    regex_t regex_{};
};

}  // namespace

std::string measurementName(const Case& c, std::string_view engine) {
    return std::string(c.form.tag) + "/" + c.name + "/" + std::string(engine);
}

std::string ceilingName(const Haystack& haystack) { return "memchr/" + haystack.name(); }

Measurements::Measurements(const std::vector<Case>& cases, std::span<const Engine> engines) {
    std::set<const Haystack*> ceilings;
    for (const Case& c : cases) {
        // The ceiling only matters beside a throughput row.
        if (!c.tiny && ceilings.insert(c.haystack.get()).second) {
            add(ceilingName(*c.haystack), c.haystack->name() + ", memchr ceiling",
                [&] { return prepareMemchrCeiling(c.haystack); }, kNoMatch, c.haystack->size());
        }
        for (const Engine& engine : engines) {
            if (!engine.fits(c)) continue;
            add(measurementName(c, engine.name), std::string(c.form.tag) + " " + c.name + ", " + std::string(engine.name),
                [&] { return engine.prepare(c); }, c.expected, c.haystack->size());
        }
    }
}

void Measurements::add(std::string name, std::string label, const std::function<Search()>& prepare,
                       std::ptrdiff_t expected, std::size_t bytes) {
    auto m = std::make_unique<Measurement>();
    m->name = std::move(name);
    m->label = std::move(label);
    m->expected = expected;
    m->bytes = bytes;
    try {
        m->search = prepare();
    } catch (const std::exception& e) {
        m->failure = std::string("preparing failed: ") + e.what();
    }
    if (!byName_.emplace(m->name, m.get()).second) throw std::logic_error("two measurements named " + m->name);
    all_.push_back(std::move(m));
}

std::size_t Measurements::registerBenchmarks(double minSeconds, int rounds, Progress& progress,
                                             const std::string& filter) {
    const Filter selection(filter);
    std::size_t selected = 0;
    for (const auto& m : all_) {
        Measurement* target = m.get();
        if (selection.selects(target->name)) ++selected;
        auto* b = benchmark::RegisterBenchmark(target->name.c_str(), [target, &progress](benchmark::State& state) {
            timeSearch(state, *target, progress);
        });
        b->UseRealTime();
        b->MinTime(minSeconds);
    }
    progress.setTotal(selected * static_cast<std::size_t>(rounds));
    return selected;
}

void Measurements::startRound() {
    for (const auto& m : all_) m->started = false;
}

const Measurement* Measurements::find(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::optional<double> Measurements::seconds(const std::string& name) const {
    const Measurement* m = find(name);
    if (!m || !m->failure.empty()) return std::nullopt;
    return m->secondsPerCall;
}

std::vector<const Measurement*> Measurements::failures() const {
    std::vector<const Measurement*> failed;
    for (const auto& m : all_)
        if (!m->failure.empty()) failed.push_back(m.get());
    return failed;
}

void Measurements::record(const benchmark::BenchmarkReporter::Run& run) {
    if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration || run.iterations <= 0) return;
    const auto it = byName_.find(run.run_name.function_name);
    if (it == byName_.end() || !it->second->failure.empty()) return;
    const double perCall = run.real_accumulated_time / static_cast<double>(run.iterations);
    auto& best = it->second->secondsPerCall;
    if (!best || perCall < *best) best = perCall;
}

bool CollectingReporter::ReportContext(const Context& context) {
    // Each round reports the same machine: the table shows it once.
    if (context_.tellp() == 0) PrintBasicContext(&context_, context);
    return display_ ? display_->ReportContext(context) : true;
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) measurements_.record(run);
    if (display_) display_->ReportRuns(runs);
}

void CollectingReporter::Finalize() {
    if (display_) display_->Finalize();
}

}  // namespace bench
