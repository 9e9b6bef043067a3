// SPDX-License-Identifier: MIT
// Every C++ entry point, every match range and every count against the naive
// reference over fixed-seed random texts in tiny alphabets, at every chunk
// size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpp_entries.h"
#include "entry_points.h"
#include "random_text.h"
#include "reference.h"
#include "reference_check.h"

namespace seekra::test {
namespace {

// Trials are per alphabet, and each one repeats its pair at all five chunk limits: 150 pairs make
// 750 checks per alphabet for one entry point.
constexpr int kTrialsPerAlphabet = 150;
constexpr std::size_t kMaxText = 48;
// Longer than the chunk limits 1, 2 and 3 in kChunkSizes, so some patterns exceed the limit they
// are searched at.
constexpr std::size_t kMaxPattern = 6;

class CppDifferential : public ::testing::TestWithParam<EntryPoint> {};

TEST_P(CppDifferential, AgreesWithTheReference) {
    const EntryPoint& entry = GetParam();
    // Built afresh in each test instance, so every entry point starts from the same seed. An added
    // or reordered draw changes all the pairs after it.
    RandomText random(20240611);
    for (const std::string_view alphabet : kAlphabets) {
        for (int trial = 0; trial < kTrialsPerAlphabet; ++trial) {
            const std::string text = random.text(alphabet, random.below(kMaxText + 1));
            // The pattern is drawn after the text because it takes the text as an input. The 1 +
            // keeps the requested length above zero.
            const std::string pattern = random.pattern(alphabet, text, 1 + random.below(kMaxPattern));
            for (const std::size_t chunkSize : kChunkSizes) {
                EXPECT_TRUE(answersAsTheReference(entry, pattern, text, nullptr, chunkSize))
                    << "text '" << text << "', chunks of " << chunkSize;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntries, CppDifferential, ::testing::ValuesIn(entryPoints(Layer::Cpp)),
                         [](const auto& info) { return info.param.name; });

// Collects offsets in the order the range yields them, so backward kinds give the highest first:
// "aa" in "aaaaa" gives 3, 1 backwards but 0, 2 forwards.
std::vector<std::size_t> allMatches(const finder& f, Kind kind, std::string_view text, std::size_t chunk) {
    const match_range range = rangeOf(f, kind, text, chunk);
    return {range.begin(), range.end()};
}

// The finder's count of one kind: count walks forwards, rcount from the end.
std::size_t countOf(const finder& f, Kind kind, std::string_view text) {
    switch (kind) {
        case Kind::Forward: return f.count(text);
        case Kind::ForwardIC: return f.count_ic(text);
        case Kind::Backward: return f.rcount(text);
        case Kind::BackwardIC: return f.rcount_ic(text);
    }
    // Reached only by a value outside the four enumerators.
    return 0;
}

TEST(MatchRange, AgreesWithTheReference) {
    RandomText random(7);
    for (const std::string_view alphabet : kAlphabets) {
        for (int trial = 0; trial < kTrialsPerAlphabet; ++trial) {
            const std::string text = random.text(alphabet, random.below(kMaxText + 1));
            const std::string pattern = random.pattern(alphabet, text, 1 + random.below(kMaxPattern));
            const finder f(pattern);
            for (const Kind kind : kAllKinds) {
                // Computed once per kind, since the chunk limit must not change the answer. The
                // comparison below covers order as well as offsets.
                const std::vector<std::size_t> expected = referenceMatches(kind, pattern, text);
                for (const std::size_t chunkSize : kChunkSizes) {
                    EXPECT_EQ(allMatches(f, kind, text, chunkSize), expected)
                        << nameOf(kind) << " pattern '" << pattern << "' text '" << text << "' chunks of "
                        << chunkSize;
                }
                // Counting takes no chunk limit here, so it is checked once per kind, outside the
                // chunk loop.
                EXPECT_EQ(countOf(f, kind, text), expected.size())
                    << nameOf(kind) << " count of '" << pattern << "' in '" << text << "'";
                // Containment has no direction, so a backward kind repeats its forward twin's
                // call, checked against the backward reference list.
                const bool contained = ignoresCase(kind) ? f.contains_ic(text) : f.contains(text);
                EXPECT_EQ(contained, !expected.empty()) << nameOf(kind) << " '" << pattern << "' in '" << text << "'";
                // The free functions take the text first and the pattern second, without the
                // prepared finder.
                const bool containedOnce = ignoresCase(kind) ? seekra::contains_ic(text, pattern)
                                                             : seekra::contains(text, pattern);
                EXPECT_EQ(containedOnce, !expected.empty())
                    << nameOf(kind) << " one-shot '" << pattern << "' in '" << text << "'";
            }
        }
    }
}

}  // namespace
}  // namespace seekra::test
