// SPDX-License-Identifier: MIT
// Every entry point against the naive reference over random regions and
// patterns drawn from tiny alphabets.
#include <gtest/gtest.h>

#include "entry_points.h"
#include "random_text.h"
#include "reference_check.h"

namespace seekra::test {
namespace {

class Differential : public ::testing::TestWithParam<EntryPoint> {};

// Short regions reach every edge of the block arithmetic; middling ones, the
// blocks a search looks at one by one before its long scan, on the widest
// paths too (eight of 64 bytes); long ones, the vector paths' skip loops and
// their change of filter.
struct Sizes {
    int trials;
    std::size_t minRegion, maxRegion;
};

void matchesTheReference(const EntryPoint& entry, std::uint32_t seed, Sizes sizes) {
    RandomText random(seed);
    for (std::string_view alphabet : kAlphabets) {
        for (int trial = 0; trial < sizes.trials; ++trial) {
            const std::string region =
                random.text(alphabet, sizes.minRegion + random.below(sizes.maxRegion - sizes.minRegion + 1));
            const std::string pattern = random.pattern(alphabet, region, 1 + random.below(trial % 4 == 0 ? 80 : 8));
            ASSERT_TRUE(answersAsTheReference(entry, pattern, region))
                << "trial " << trial << ": " << ::testing::PrintToString(region);
        }
    }
}

TEST_P(Differential, ShortRegions) { matchesTheReference(GetParam(), 20261220, {3000, 0, 300}); }
TEST_P(Differential, MiddlingRegions) { matchesTheReference(GetParam(), 1222, {1000, 250, 700}); }
TEST_P(Differential, LongRegions) { matchesTheReference(GetParam(), 1221, {150, 1000, 6000}); }

// A pattern without letters matches the same windows with and without case
// folding, and is searched case-insensitively by its exact scans: here over
// text of letters and of the bytes a case bit away from the pattern's ('@'
// and '`', '[' and '{'), with the pattern planted, and its twin with every
// case bit flipped, which folding a non-letter would match.
TEST_P(Differential, PatternsWithoutLettersOverLetters) {
    const EntryPoint& entry = GetParam();
    RandomText random(1225);
    for (int trial = 0; trial < 600; ++trial) {
        std::string region = random.text("@`[{aAzZ", 1 + random.below(trial % 4 == 0 ? 3000 : 300));
        const std::string pattern = random.text("@`[{", 1 + random.below(trial % 4 == 0 ? 40 : 8));
        const std::string twin = [&] {
            std::string flipped = pattern;
            for (char& c : flipped) c ^= 0x20;
            return flipped;
        }();
        for (const std::string* planted : {&pattern, &twin}) {
            if (planted->size() <= region.size() && random.below(2) == 0) {
                region.replace(random.below(region.size() - planted->size() + 1), planted->size(), *planted);
            }
        }
        ASSERT_TRUE(answersAsTheReference(entry, pattern, region))
            << "trial " << trial << ": " << ::testing::PrintToString(region);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntryPoints, Differential, ::testing::ValuesIn(entryPoints(Layer::Library)),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace seekra::test
