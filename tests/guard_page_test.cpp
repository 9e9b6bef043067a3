// SPDX-License-Identifier: MIT
// Regions flush against inaccessible pages, below and above: a search that
// reads one byte outside its region crashes here.
#include <gtest/gtest.h>
#include <seekra.h>

#include <cstdint>
#include <string>

#include "entry_points.h"
#include "guarded_region.h"
#include "random_text.h"
#include "reference_check.h"

namespace seekra::test {
namespace {

class GuardPages : public ::testing::TestWithParam<EntryPoint> {};

// Whether the entry answers as the reference does with the region against
// the upper fence and against the lower one.
::testing::AssertionResult answersAsTheReferenceAgainstBothFences(const EntryPoint& entry, const GuardedRegion& memory,
                                                                  const std::string& pattern,
                                                                  const std::string& region) {
    for (bool againstEnd : {true, false}) {
        auto result = answersAsTheReference(entry, pattern, region, memory.place(region, againstEnd));
        if (!result) return result << (againstEnd ? ", against the upper fence" : ", against the lower fence");
    }
    return ::testing::AssertionSuccess();
}

TEST_P(GuardPages, NoReadOutsideTheRegion) {
    const EntryPoint& entry = GetParam();
    const GuardedRegion memory(4096);
    ASSERT_TRUE(memory.valid());
    RandomText random(7);
    // Two letters in both cases, and two in one: a long pattern of at most
    // three distinct bytes is looked up by longer groups than others are.
    for (std::string_view alphabet : {"aAbB", "ab"}) {
        for (std::size_t count = 0; count <= 130; ++count) {
            const std::string region = random.text(alphabet, count);
            for (std::size_t m = 1; m <= 70; ++m) {
                const std::string pattern = random.pattern(alphabet, region, m);
                ASSERT_TRUE(answersAsTheReferenceAgainstBothFences(entry, memory, pattern, region));
            }
        }
    }
}

// Every region of `counts` bytes over `letters`, searched for a pattern of
// each length of `lengths`, copied from it or random, against both fences.
struct Range {
    std::size_t first, last;
};
::testing::AssertionResult regionsAnswerAsTheReference(const EntryPoint& entry, const GuardedRegion& memory,
                                                       std::uint32_t seed, std::string_view letters, Range counts,
                                                       Range lengths) {
    RandomText random(seed);
    for (std::size_t count = counts.first; count <= counts.last; ++count) {
        const std::string region = random.text(letters, count);
        for (std::size_t m = lengths.first; m <= lengths.last; ++m) {
            const std::string pattern = random.pattern(letters, region, m);
            auto result = answersAsTheReferenceAgainstBothFences(entry, memory, pattern, region);
            if (!result) return result;
        }
    }
    return ::testing::AssertionSuccess();
}

// A pattern of two to four bytes is filtered block by block over its first
// 64 blocks (the last 64 backwards), then in aligned fours and the last
// blocks one by one: regions through all of those on the 16-, 32- and
// 64-byte paths against both fences, over eight letters, so that a pattern
// is often found late or not at all.
TEST_P(GuardPages, ShortPatternsThroughEveryBlock) {
    const GuardedRegion memory(8192);
    ASSERT_TRUE(memory.valid());
    constexpr std::string_view kLetters = "abcdEFGH";
    for (const Range counts : {Range{131, 1200}, Range{2040, 2400}, Range{4090, 4500}}) {
        ASSERT_TRUE(regionsAnswerAsTheReference(GetParam(), memory, 9, kLetters, counts, {2, 4}));
    }
}

// A pattern shorter than 32 bytes over a region of fewer windows than eight
// blocks is filtered block by block, the last block (backwards, the first)
// overlapping the one before, and a region of fewer windows than a block but
// a block's bytes is filtered in blocks ending at the region's end: regions
// of up to eight of the widest blocks against both fences, over six letters,
// so that a pattern is often found in the last block or not at all.
TEST_P(GuardPages, RegionsOfAFewBlocksToBothEnds) {
    const GuardedRegion memory(4096);
    ASSERT_TRUE(memory.valid());
    ASSERT_TRUE(regionsAnswerAsTheReference(GetParam(), memory, 10, "abcDEF", {131, 300}, {5, 33}));
}

// A pattern of two to four distinct bytes over text of the same few is
// filtered, once the byte filter has widened, by those bytes' bits over
// four or eight blocks a step, each reading a block past its windows: regions
// of a few such steps and a part of one, against both fences, with patterns
// copied from the region or random, whose tested offsets reach from a step's
// windows into the block past them.
TEST_P(GuardPages, FewValuedPatternsThroughTheBitPlanes) {
    const EntryPoint& entry = GetParam();
    const GuardedRegion memory(16384);
    ASSERT_TRUE(memory.valid());
    RandomText random(14);
    for (std::string_view alphabet : {"01", "ACGT", "aAbB"}) {
        for (std::size_t count : {2400, 3001, 4671, 8191, 12345}) {
            const std::string region = random.text(alphabet, count);
            for (std::size_t m : {8, 13, 16, 33, 65, 70}) {
                const std::string pattern = random.pattern(alphabet, region, m);
                ASSERT_TRUE(answersAsTheReferenceAgainstBothFences(entry, memory, pattern, region));
            }
        }
    }
}

// A pattern of middling length whose filter widens hands the region to its
// group set, which may pass groups eight at a time, each eight's loads
// ending where its last group ends: regions of several eights and a part of
// one, against both fences, with patterns whose stretches take every step
// the eights take (and some too short or too long for them, looked up one
// at a time).
TEST_P(GuardPages, GroupSetsLookedUpToBothEnds) {
    const EntryPoint& entry = GetParam();
    const GuardedRegion memory(8192);
    ASSERT_TRUE(memory.valid());
    RandomText random(21);
    for (std::string_view alphabet : {"ACGT", "aAbBcC"}) {
        for (std::size_t count : {900, 2047, 5000}) {
            const std::string region = random.text(alphabet, count);
            for (std::size_t m : {24, 25, 26, 32, 41, 47, 48, 55, 63, 64, 70}) {
                const std::string pattern = random.pattern(alphabet, region, m);
                ASSERT_TRUE(answersAsTheReferenceAgainstBothFences(entry, memory, pattern, region));
            }
        }
    }
}

// A filter that widens over text whose byte counts are the reverse of
// typical data's counts its anchors over the windows it has just passed,
// reaching back from where it widened: regions where that happens soon
// after the first windows it can count, and again near the far end, for the
// filter scan and for the 4-byte pattern's own scan.
TEST_P(GuardPages, AnchorsCountedNearBothEnds) {
    const EntryPoint& entry = GetParam();
    const GuardedRegion memory(32768);
    ASSERT_TRUE(memory.valid());
    RandomText random(18);
    for (std::size_t m : {std::size_t{4}, std::size_t{6}, std::size_t{12}, std::size_t{40}}) {
        const std::string pattern = random.withSpaceAndE(kTypicallyRare, m);
        for (std::size_t count : {15000, 20000, 30000}) {
            const std::string region = random.reversedCounts(kTypicallyRare, pattern, count).substr(0, count);
            ASSERT_TRUE(answersAsTheReferenceAgainstBothFences(entry, memory, pattern, region));
        }
    }
}

// A one-byte pattern is scanned a block at a time, the blocks after the first
// aligned, then four at once: regions through all of that, against the upper
// fence (their first byte takes every alignment) and the lower one (their
// last byte does), with the byte nowhere, then at one random place, then at a
// second.
TEST_P(GuardPages, OneBytePatternsOverEveryAlignment) {
    const EntryPoint& entry = GetParam();
    const GuardedRegion memory(4096);
    ASSERT_TRUE(memory.valid());
    RandomText random(12);
    for (std::size_t count = 0; count <= 1200; ++count) {
        std::string region = random.text("bB", count);
        for (int planted = 0; planted <= 2; ++planted) {
            if (planted > 0 && count > 0) region[random.below(count)] = planted == 1 ? 'a' : 'A';
            for (bool againstEnd : {true, false}) {
                const std::uint8_t* first = memory.place(region, againstEnd);
                for (const std::string pattern : {"a", "A"}) {
                    ASSERT_TRUE(answersAsTheReference(entry, pattern, region, first))
                        << "against the " << (againstEnd ? "upper" : "lower") << " fence, " << planted << " planted";
                }
            }
        }
    }
}

// A missing region makes the NUL-terminated forms return before they measure
// their pattern: one that starts on an inaccessible page is never touched.
TEST(GuardPage, TerminatedFormsWithoutARegionReadNoPattern) {
    const GuardedRegion memory(4096);
    ASSERT_TRUE(memory.valid());
    const auto* unreadable = reinterpret_cast<const char*>(memory.flushWithEnd(0));  // the upper fence
    EXPECT_EQ(Find3(unreadable, nullptr, 5), nullptr);
    EXPECT_EQ(FindIC3(unreadable, nullptr, 5), nullptr);
    EXPECT_EQ(FindBackward3(unreadable, nullptr, 5), nullptr);
    EXPECT_EQ(FindBackwardIC3(unreadable, nullptr, 5), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllEntryPoints, GuardPages, ::testing::ValuesIn(entryPoints(Layer::Library)),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace seekra::test
