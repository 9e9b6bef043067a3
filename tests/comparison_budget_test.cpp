// SPDX-License-Identifier: MIT
// The comparison budget hands text that keeps the vector filter's widest
// candidates failing to the two-way scan. Such text is a short period with
// one byte every few dozen swapped for the period's next one, under a
// pattern that repeats the period: every window in the period's phase
// passes all the anchors and fails at the next swap, a few bytes on. Each
// failure compares only a few bytes, so only the fixed charge per failed
// candidate (ComparisonBudget::kPerCandidate) spends the budget; without it
// the scans read such text several times slower than the two-way scan.
//
// The invariant builds count the two-way scans a thread starts, and these
// check that every vector scan starts one here, in each kind of search; the
// answers are held to the reference's as well, with the pattern absent and
// planted near either end.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "entry_points.h"
#include "random_text.h"
#include "reference_check.h"
#include "stage_trace.h"

namespace seekra::test {
namespace {

constexpr std::size_t kRegion = std::size_t{1} << 17;

// The period repeated over kRegion bytes, one byte every 16 to 64 swapped for
// the period's next one, with every occurrence of pattern edited away (its
// last byte swapped the same way) so that the scans read the whole region.
std::string shortPeriodText(RandomText& random, std::string_view period, const std::string& pattern) {
    std::string text(kRegion, ' ');
    for (std::size_t k = 0; k < kRegion; ++k) text[k] = period[k % period.size()];
    for (std::size_t k = 16; k < kRegion; k += 16 + random.below(49)) text[k] = period[(k + 1) % period.size()];
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) {
        char& last = text[at + pattern.size() - 1];
        last = period[(period.find(last) + 1) % period.size()];
    }
    return text;
}

std::string repeated(std::string_view period, std::size_t m) {
    std::string pattern(m, ' ');
    for (std::size_t k = 0; k < m; ++k) pattern[k] = period[k % period.size()];
    return pattern;
}

// The library's vector scans, each way its plan can be built (unplanned:
// those of a one-shot search of a short region).
std::vector<EntryPoint> vectorScans(bool unplanned) {
    const std::string_view suffix = "_unplanned";
    std::vector<EntryPoint> scans;
    for (const EntryPoint& entry : entryPoints(Layer::Library)) {
        const std::string& name = entry.name;
        if (name.rfind("Scan_", 0) != 0 || name.rfind("Scan_portable", 0) == 0) continue;
        const bool isUnplanned =
            name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (isUnplanned == unplanned) scans.push_back(entry);
    }
    return scans;
}

// Whether the search of each kind for pattern over region finds nothing and
// hands the region over to the two-way scan on the way.
void expectAbsentAndHandedOver(const EntryPoint& entry, const std::string& pattern, const std::string& region) {
    if (!trace::kEnabled) GTEST_SKIP() << "the stage trace is built only with SEEKRA_CHECK_INVARIANTS";
    for (Kind kind : kAllKinds) {
        trace::start();
        EXPECT_EQ(entry.search(kind, pattern, reinterpret_cast<const std::uint8_t*>(region.data()),
                               static_cast<std::uint32_t>(region.size())),
                  nullptr)
            << nameOf(kind) << ", " << pattern.size() << " bytes";
        EXPECT_GT(trace::countOf(Stage::TwoWay), 0u) << nameOf(kind) << ", " << pattern.size() << " bytes: no hand-over";
    }
}

class ComparisonBudgetOf : public ::testing::TestWithParam<EntryPoint> {};

TEST_P(ComparisonBudgetOf, HandsShortPeriodsToTheTwoWayScan) {
    const EntryPoint& entry = GetParam();
    RandomText random(36);
    for (std::string_view period : {"ab", "abc", "abcde"}) {
        for (std::size_t m : {24, 64, 300}) {
            const std::string pattern = repeated(period, m);
            std::string region = shortPeriodText(random, period, pattern);
            expectAbsentAndHandedOver(entry, pattern, region);
            region.replace(region.size() - m - 1, m, pattern);
            region.replace(1, m, pattern);
            ASSERT_TRUE(answersAsTheReference(entry, pattern, region)) << "period " << period << ", " << m << " bytes";
        }
    }
}

// One budget for the whole search, whatever stages it passes through. The
// group-set scan filters each stretch whose group may be the pattern's (every
// one, in a short period) and hands the rest of the region to the filter
// after a few dozen; with a budget of each stretch's own, every stretch would
// spend as much again as the one before, and each would hand only itself to
// the two-way scan, which factorises the pattern anew each time. Charged to
// the search's budget, the first stretch that spends it hands itself over
// and the group-set scan the rest: two two-way scans at the most, each over
// its own part of the region.
TEST_P(ComparisonBudgetOf, SpendsOneBudgetOverEveryStageOfASearch) {
    if (!trace::kEnabled) GTEST_SKIP() << "the stage trace is built only with SEEKRA_CHECK_INVARIANTS";
    const EntryPoint& entry = GetParam();
    RandomText random(37);
    for (std::string_view period : {"ab", "abc", "abcde"}) {
        for (std::size_t m : {24, 64, 300, 2000}) {
            const std::string pattern = repeated(period, m);
            const std::string region = shortPeriodText(random, period, pattern);
            for (Kind kind : kAllKinds) {
                trace::start();
                EXPECT_EQ(entry.search(kind, pattern, reinterpret_cast<const std::uint8_t*>(region.data()),
                                       static_cast<std::uint32_t>(region.size())),
                          nullptr);
                const std::size_t handedOver = trace::countOf(Stage::TwoWay);
                EXPECT_LE(handedOver, 2u) << nameOf(kind) << ", period " << period << ", " << m << " bytes: " << handedOver
                    << " two-way scans in one search";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(VectorScans, ComparisonBudgetOf, ::testing::ValuesIn(vectorScans(false)),
                         [](const auto& info) { return info.param.name; });
// A CPU without a vector path has none of these scans.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ComparisonBudgetOf);

// The unplanned scans verify every window whose first and last bytes are
// the pattern's, each in full: a long pattern with another byte in its
// middle, over a run of one letter, compares most of itself at every
// window. One-shot searches give them regions too short for that to cost
// more than kUnplannedPerByte a byte; a longer region is handed over.
class UnplannedBudgetOf : public ::testing::TestWithParam<EntryPoint> {};

TEST_P(UnplannedBudgetOf, HandsLongRegionsToTheTwoWayScan) {
    const EntryPoint& entry = GetParam();
    const std::string pattern = std::string(150, 'a') + 'b' + std::string(149, 'a');
    std::string region(kRegion, 'a');
    expectAbsentAndHandedOver(entry, pattern, region);
    region.replace(region.size() - pattern.size() - 1, pattern.size(), pattern);
    region.replace(1, pattern.size(), pattern);
    ASSERT_TRUE(answersAsTheReference(entry, pattern, region));
}

INSTANTIATE_TEST_SUITE_P(UnplannedScans, UnplannedBudgetOf, ::testing::ValuesIn(vectorScans(true)),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(UnplannedBudgetOf);

}  // namespace
}  // namespace seekra::test
