// SPDX-License-Identifier: MIT
// Patterns long enough for the group-set scans (64 to 4095 bytes, their sets
// larger from 136) and the q-gram scans (a handle's from 4096, a one-shot
// search's from 1024): handles build their tables, and one-shot searches over
// long regions build one for the call (over the last or first 2 KiB of a
// longer pattern, as over 300000 bytes). Text over a large alphabet keeps
// those scans going; over "ab" the group lookups take sixteen bytes at a
// time, and the shift table hands the region to the vector filter soon after
// it starts.
#include <gtest/gtest.h>

#include "entry_points.h"
#include "random_text.h"
#include "reference_check.h"

namespace seekra::test {
namespace {

class LongPatterns : public ::testing::TestWithParam<EntryPoint> {};

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST_P(LongPatterns, AgreeWithTheReference) {
    const EntryPoint& entry = GetParam();
    RandomText random(512);
    for (std::string_view alphabet : {kLetters, std::string_view("ab")}) {
        for (std::size_t regionSize : {std::size_t{1500}, std::size_t{100000}, std::size_t{300000}}) {
            for (std::size_t m : {64, 200, 512, 513, 900, 1100, 4100}) {
                if (m + 3 > regionSize || (regionSize > 100000 && m < 4100)) continue;
                std::string region = random.text(alphabet, regionSize + random.below(64));
                std::string pattern = random.pattern(alphabet, region, m);
                // Also a copy planted near either end, where the first and
                // the last window are.
                if (random.below(2) == 0) region.replace(region.size() - m - random.below(3), m, pattern);
                if (random.below(2) == 0) region.replace(random.below(3), m, pattern);
                ASSERT_TRUE(answersAsTheReference(entry, pattern, region)) << "over " << alphabet;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntryPoints, LongPatterns, ::testing::ValuesIn(entryPoints(Layer::Library)),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace seekra::test
