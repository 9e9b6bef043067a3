// SPDX-License-Identifier: MIT
// Patterns long enough for the group-set scans (32 to 6143 bytes) and the
// q-gram scans (a handle's from 6144, a one-shot search's from 1024):
// handles build their tables, sized to the pattern, and one-shot searches
// over long regions build one for the call (over the last or first 2 KiB of
// a longer pattern, as over 300000 bytes). Text over a large alphabet keeps
// those scans going; over "ab" the group lookups take sixteen bytes at a
// time, and the shift table hands the region to the vector filter soon after
// it starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "entry_points.h"
#include "find_pattern.h"
#include "gram_set.h"
#include "qgram_table.h"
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

// The lengths at which a handle's tables change shape, as the library sizes
// them: one set's marks or slots, or the q-gram tables' buckets, double.
std::vector<std::size_t> tableSizeSteps() {
    std::vector<std::size_t> steps;
    unsigned lastShape = 0;
    for (std::uint32_t m = tuning::kGramSetPatternLength; m <= 65536; ++m) {
        unsigned shape;
        if (m < tuning::kQgramPatternLength) {
            const GramSetShape set = gramSetShapeFor(m, handleTableBytes(m));
            shape = set.markBits * 32 + set.slotBits;
        } else {
            shape = 1024 + qgramBucketBitsFor(m, handleTableBytes(m));
        }
        if (shape != lastShape) steps.push_back(m);
        lastShape = shape;
    }
    return steps;
}

// One length below each step, the step and one above, with copies planted
// where the first and the last windows are and in the middle: letters of both
// cases, which a handle's one set of groups folds for its exact scans too.
TEST_P(LongPatterns, AgreeWithTheReferenceWhereTheTablesGrow) {
    const EntryPoint& entry = GetParam();
    RandomText random(513);
    const std::vector<std::size_t> steps = tableSizeSteps();
    ASSERT_GE(steps.size(), 6u);
    for (std::size_t step : steps) {
        for (std::size_t m : {step - 1, step, step + 1}) {
            std::string region = random.text(kLetters, 2 * m + 4096 + random.below(64));
            const std::string pattern = random.pattern(kLetters, region, m);
            if (random.below(2) == 0) region.replace(region.size() - m - random.below(3), m, pattern);
            if (random.below(2) == 0) region.replace(random.below(3), m, pattern);
            if (random.below(2) == 0) region.replace(m / 2 + random.below(m), m, random.withCasesFlipped(pattern, 3));
            ASSERT_TRUE(answersAsTheReference(entry, pattern, region)) << "m " << m;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntryPoints, LongPatterns, ::testing::ValuesIn(entryPoints(Layer::Library)),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace seekra::test
