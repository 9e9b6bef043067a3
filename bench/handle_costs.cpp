// SPDX-License-Identifier: MIT
// Bytes are the usable sizes of the blocks each side holds: seekra's counted
// from its record (handle_blocks.h), the crate's by the shim's counting
// allocator. A build is timed over batches of builds, the handles freed
// after each batch, and the fastest batch kept, as the table keeps each
// row's fastest round.
#include "handle_costs.h"

#include <seekra.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "generated_text.h"
#include "handle_blocks.h"

#ifdef SEEKRA_BENCH_MEMCHR_CRATE_VERSION
extern "C" {
struct SeekraBenchFinder;
SeekraBenchFinder* seekra_bench_finder_new(const unsigned char* needle, std::size_t length);
void seekra_bench_finder_free(SeekraBenchFinder* finder);
std::size_t seekra_bench_rust_heap_bytes();
}
#endif

namespace bench {
namespace {

constexpr std::size_t kLengths[] = {1, 8, 24, 32, 64, 128, 256, 600, 1024, 4096, 65536};
// Letters and spaces about as often as in English, so that the plan ranks
// and pairs letters as it does over prose.
constexpr std::string_view kTextAlphabet = "eeeeeeettttttaaaaaooooooiiiiinnnnnsssssrrrrhhhhhlllddducmfpgwyb      ";
// A batch lasts at least this long, and the fastest of kBatches is kept.
constexpr double kBatchNs = 200000;
constexpr int kBatches = 9;

template <class Build, class Release>
double fastestBuildNs(Build build, Release release) {
    using Clock = std::chrono::steady_clock;
    std::vector<decltype(build())> made;
    std::size_t perBatch = 1;
    double best = 0;
    for (int batch = 0; batch < kBatches;) {
        made.clear();
        const Clock::time_point start = Clock::now();
        for (std::size_t k = 0; k < perBatch; ++k) made.push_back(build());
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        for (auto* one : made) release(one);
        if (ns < kBatchNs) {  // too short to time: a larger batch, not counted
            perBatch *= 2;
            continue;
        }
        const double each = ns / static_cast<double>(perBatch);
        best = batch == 0 ? each : std::min(best, each);
        ++batch;
    }
    return best;
}

HandleCost measure(std::size_t m, std::string_view kind, const std::string& pattern) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(pattern.data());
    const auto create = [&] { return CreateFindHandle(bytes, static_cast<std::uint32_t>(m)); };
    const auto release = [](FindHandle handle) { FreeFindHandle(handle); };
    const FindHandle handle = create();
    HandleCost cost{m, kind, static_cast<double>(handleHeapBytes(handle)), fastestBuildNs(create, release), {}, {}};
    release(handle);
#ifdef SEEKRA_BENCH_MEMCHR_CRATE_VERSION
    const auto build = [&] { return seekra_bench_finder_new(bytes, m); };
    const std::size_t before = seekra_bench_rust_heap_bytes();
    SeekraBenchFinder* const finder = build();
    cost.crateBytes = static_cast<double>(seekra_bench_rust_heap_bytes() - before);
    seekra_bench_finder_free(finder);
    cost.crateNewNs = fastestBuildNs(build, seekra_bench_finder_free);
#endif
    return cost;
}

std::string optional(const std::optional<double>& value, const char* format, double scale) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, *value / scale);
    return text;
}

}  // namespace

std::vector<HandleCost> measureHandleCosts() {
    ZooRandom random(41);
    std::vector<HandleCost> costs;
    for (std::size_t m : kLengths) costs.push_back(measure(m, "text", random.text(kTextAlphabet, m)));
    for (std::size_t m : kLengths) costs.push_back(measure(m, "bytes", random.bytes(m)));
    return costs;
}

void printHandleCosts(std::ostream& out, const std::vector<HandleCost>& costs) {
    out << "\nA handle before its first search: KB it holds on the heap and us to build it,\n"
           "seekra's CreateFindHandle beside the memchr crate's Finder::new(needle).into_owned().\n";
    char line[160];
    std::snprintf(line, sizeof line, "  %-7s %6s %10s %10s %10s %10s\n", "pattern", "m", "seekra KB", "seekra us",
                  "mc KB", "mc us");
    out << line;
    for (const HandleCost& c : costs) {
        std::snprintf(line, sizeof line, "  %-7.*s %6zu %10.1f %10.2f %10s %10s\n", static_cast<int>(c.pattern.size()),
                      c.pattern.data(), c.m, c.bytes / 1000, c.createNs / 1000,
                      optional(c.crateBytes, "%.1f", 1000).c_str(), optional(c.crateNewNs, "%.2f", 1000).c_str());
        out << line;
    }
}

}  // namespace bench
