// SPDX-License-Identifier: MIT
// Inputs that make a bad-character scan compare most of the pattern at every
// window while moving one byte: a run of one letter, searched for that letter
// with one other byte inside. Every scan path must give the reference's
// result here too, and must not take time proportional to n * m doing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "entry_points.h"
#include "random_text.h"
#include "reference_check.h"

namespace seekra::test {
namespace {

class Adversarial : public ::testing::TestWithParam<EntryPoint> {};

std::string around(std::size_t left, char middle, std::size_t right) {
    return std::string(left, 'a') + middle + std::string(right, 'a');
}

TEST_P(Adversarial, RunsOfOneLetter) {
    const EntryPoint& entry = GetParam();
    for (std::size_t k : {1, 2, 3, 7, 31, 64, 100}) {
        for (const std::string& pattern : {around(k, 'b', k), around(k, 'b', k / 2), around(k / 2, 'b', k),
                                           around(k, 'B', k), std::string(k, 'a') + 'b', 'b' + std::string(k, 'a')}) {
            for (std::size_t n : {pattern.size(), std::size_t{300}, std::size_t{5000}}) {
                // No occurrence, then one planted near either end, then both.
                std::string region(n, 'a');
                const std::size_t top = n - pattern.size();
                for (int plant = 0; plant < 4; ++plant) {
                    if (plant & 1) region.replace(std::min<std::size_t>(3, top), pattern.size(), pattern);
                    if (plant & 2) region.replace(top - std::min<std::size_t>(2, top), pattern.size(), pattern);
                    ASSERT_TRUE(answersAsTheReference(entry, pattern, region))
                        << pattern << " in " << n << " bytes, planted " << plant;
                }
            }
        }
    }
}

// Without the bound this takes seconds per search; with it, milliseconds.
TEST_P(Adversarial, LongPatternOverAMegabyte) {
    const EntryPoint& entry = GetParam();
    const std::string pattern = around(1024, 'b', 1023);
    const std::string region(1 << 20, 'a');
    const auto* first = reinterpret_cast<const std::uint8_t*>(region.data());
    for (Kind kind : kAllKinds) {
        EXPECT_EQ(entry.search(kind, pattern, first, static_cast<std::uint32_t>(region.size())), nullptr)
            << nameOf(kind);
    }
}

// Every kind's answer is the reference's over region as it is, then with
// pattern written over its end but one byte.
void expectTheReferenceAbsentThenPlanted(const EntryPoint& entry, const std::string& pattern, std::string region) {
    const std::size_t m = pattern.size();
    for (int plant = 0; plant < 2; ++plant) {
        if (plant == 1) region.replace(region.size() - m - 1, m, pattern);
        ASSERT_TRUE(answersAsTheReference(entry, pattern, region)) << m << " bytes, planted " << plant;
    }
}

// Text that defeats the filter's own heuristics: made of the bytes it ranks
// rarest, so that its choice of anchors is as wrong as can be, and text that
// switches between easy and hard stretches, so that the filter widens and
// narrows again and again.
TEST_P(Adversarial, TextAgainstTheFiltersGuesses) {
    const EntryPoint& entry = GetParam();
    RandomText random(9);
    const std::string_view rare("\x1b\xdd\x17", 3);
    std::string flipping;
    while (flipping.size() < 40000) {
        flipping += random.text(flipping.size() % 4000 == 0 ? "ACGT" : "abcdefghijklmnopqrstuvwxyz", 2000);
    }
    const std::string rareText = random.text(rare, 40000);
    for (const auto& [region0, alphabet] :
         {std::pair<std::string, std::string_view>{rareText, rare}, {flipping, "ACGT"}}) {
        for (std::size_t m : {std::size_t{2}, std::size_t{9}, std::size_t{24}}) {
            expectTheReferenceAbsentThenPlanted(entry, random.text(alphabet, m), region0);
        }
    }
    // A pattern whose rarest byte recurs a character apart, which anchors it
    // at three characters, over text where nearly every character ends in
    // that byte: "ギ" (E3 82 AE) under "ののの" (E3 81 AE three times) passes
    // the three anchors at every character.
    const std::string no("\xe3\x81\xae"), gi("\xe3\x82\xae");
    std::string sharing;
    while (sharing.size() < 40000) sharing += random.below(16) == 0 ? no : gi;
    for (std::size_t characters : {3, 4, 9}) {
        std::string pattern;
        for (std::size_t k = 0; k < characters; ++k) pattern += no;
        expectTheReferenceAbsentThenPlanted(entry, pattern, sharing);
    }
    // Words whose letters stand where the pattern's do, a few bytes apart:
    // each of the pairs the filter weighs by how common its letters are
    // together at that distance passes here at nearly every word.
    const std::string_view words[] = {"shark ", "The hulk ", "sherlocx ", "SHERLOC ", "look ", "lock "};
    std::string nearMisses;
    while (nearMisses.size() < 40000) nearMisses += words[random.below(std::size(words))];
    for (const char* pattern : {"Sherlock", "sherlock holmes", "lock"}) {
        expectTheReferenceAbsentThenPlanted(entry, pattern, nearMisses);
    }
}

// Every kind's answer is the reference's over region0 with pattern written
// at each of `plants`, as it is and then with its cases flipped.
void expectTheReferenceWherePlanted(const EntryPoint& entry, RandomText& random, const std::string& pattern,
                                    const std::string& region0, std::initializer_list<std::size_t> plants) {
    for (std::size_t plant : plants) {
        for (const std::string& planted : {pattern, random.withCasesFlipped(pattern, 2)}) {
            std::string region = region0;
            region.replace(plant, pattern.size(), planted);
            ASSERT_TRUE(answersAsTheReference(entry, pattern, region))
                << pattern.size() << " bytes, planted at " << plant << " as " << planted;
        }
    }
}

// Copies of the pattern that differ from it at one offset, a few lines of
// filler apart, in stretches that each change another offset: every copy
// passes all the anchors but the one at its offset, so the filter learns an
// anchor there, and learns again in the next stretch, its reviews narrowing
// it in between. Their letters' cases are flipped at random, for the
// case-insensitive anchors. (A pattern of six bytes has an anchor at every
// offset, which learning reorders.) The pattern is then planted, as it is
// and with its cases flipped, where the scans meet it after learning,
// before, and in the middle. With `farEndToo`, half of the copies differ
// also at the pattern's end further from their offset, as a field's value
// before its name does, which a scan whose verification passes the bytes
// between still takes for a near miss.
void expectTheReferenceAmongNearMisses(const EntryPoint& entry, RandomText& random, std::size_t m, bool farEndToo) {
    const std::string_view alphabet("aeinrstMD:\" ");
    const std::string pattern = random.text(alphabet, m);
    std::string region0;
    while (region0.size() < 60000) {
        const std::size_t offset = random.below(m);
        std::string nearMiss = pattern;
        nearMiss[offset] = '#';
        for (std::size_t copies = 0; copies < 40; ++copies) {
            region0 += random.text(alphabet, random.below(200));
            std::string copy = nearMiss;
            if (farEndToo && random.below(2) == 0) copy[offset < m / 2 ? m - 1 : 0] = '#';
            region0 += random.withCasesFlipped(copy, 3);
        }
    }
    expectTheReferenceWherePlanted(entry, random, pattern, region0, {region0.size() - m - 1, region0.size() / 2, 1});
}

TEST_P(Adversarial, NearMissesRepeatedAllOverTheText) {
    RandomText random(16);
    for (std::size_t m : {std::size_t{6}, std::size_t{9}, std::size_t{24}, std::size_t{70}}) {
        expectTheReferenceAmongNearMisses(GetParam(), random, m, false);
    }
    for (std::size_t m : {std::size_t{24}, std::size_t{70}}) {
        expectTheReferenceAmongNearMisses(GetParam(), random, m, true);
    }
}

// Text whose byte counts are the reverse of typical data's, in stretches
// between stretches of ordinary text. The reversed stretches are made of
// bytes the filter ranks rare (q, z, x, j and four UTF-8 continuation
// bytes), under a pattern of them that holds two bytes it ranks common (e
// and a space), which those stretches have one in 150. There the pair the
// plan chose passes windows everywhere, and the filter counts its anchors
// and takes the space and e first; in the ordinary stretches those two are
// everywhere, and it goes back to the plan's order. The pattern is planted,
// as it is and with its cases flipped, before the first count, in each kind
// of stretch and at the end; copies that differ at one byte are spread over
// the reversed stretches. Patterns of three and four bytes, which a scan of
// their own filters, count in stretches between which that scan starts
// again with the other order.
TEST_P(Adversarial, TextThatReversesTypicalByteCounts) {
    const EntryPoint& entry = GetParam();
    RandomText random(17);
    for (std::size_t m : {std::size_t{3}, std::size_t{4}, std::size_t{5}, std::size_t{8}, std::size_t{12},
                          std::size_t{24}, std::size_t{40}}) {
        const std::string pattern = random.withSpaceAndE(kTypicallyRare, m);
        std::string region0;
        while (region0.size() < 80000) {
            region0 += random.reversedCounts(kTypicallyRare, pattern, 16000);
            region0 += random.text("etaoin shrdlu", 16000);
        }
        expectTheReferenceWherePlanted(entry, random, pattern, region0,
                                       {3, 9000, 24000, 41000, region0.size() - m - 1});
    }
}

// Text against the bit planes that a pattern of two values over 0/1 text is
// filtered by: stretches of 0/1 text, where the planes take over, between
// copies of the pattern with its 0s made p (0x70, whose bits the planes test
// as 0s), where every copy is a candidate of the planes that fails, and
// stretches of p/q, which the planes pass as 0/1 and the bytes do not. The
// planes hand back and take over again, both ways, all along the region.
TEST_P(Adversarial, TextThatFoolsTheBitPlanes) {
    const EntryPoint& entry = GetParam();
    RandomText random(15);
    for (std::size_t m : {std::size_t{8}, std::size_t{13}, std::size_t{24}, std::size_t{40}}) {
        const std::string pattern = random.text("01", m);
        std::string lookalike = pattern;
        for (char& c : lookalike) c = c == '0' ? 'p' : c;
        std::string region;
        for (int stretch = 0; region.size() < 60000; ++stretch) {
            if (stretch % 3 == 0) region += random.text("01", 3000 + 7 * stretch);
            if (stretch % 3 == 1) {
                for (std::size_t k = 0; k < 3000; k += m) region += lookalike;
            }
            if (stretch % 3 == 2) region += random.text("pq", 3000 - 5 * stretch);
        }
        expectTheReferenceAbsentThenPlanted(entry, pattern, region);
    }
}

// A stretch that widens the filter at each end, and between them one without
// candidates, where the widened filter is narrowed again in the middle of its
// skip: the skip stops for that with no candidate in sight, and must go on
// from exactly where it stopped. The long region takes the filter through
// its reviews at their real spacing; the short ones, with matches planted
// densely, through the entries that review it every few blocks, with hard
// stretches of several lengths, so that the filter leaves some of them wide
// whatever its reviews did inside them. Over four letters the filter widens
// to eight anchors; over two, where eight pass one window in 256, to sixteen
// where the path has them (exact searches on AVX-512 and NEON), which a
// pattern of 12 bytes fills and one of 20 does not.
TEST_P(Adversarial, FilterNarrowedInTheMiddleOfASkip) {
    const EntryPoint& entry = GetParam();
    RandomText random(10);
    struct Layout {
        std::size_t hardLength, easyLength, plantStep;
    };
    struct Patterns {
        std::string_view letters;
        std::string_view easyLetters;  // none that folds to one of the pattern's
        std::size_t m;
    };
    for (const Patterns& patterns : {Patterns{"ACGT", "bdefhijklmnopqrsuvwxyz0123456789", 3},
                                     Patterns{"ACGT", "bdefhijklmnopqrsuvwxyz0123456789", 9},
                                     Patterns{"ACGT", "bdefhijklmnopqrsuvwxyz0123456789", 24},
                                     Patterns{"01", "abcdefghijklmnopqrstuvwxyz23456789", 12},
                                     Patterns{"01", "abcdefghijklmnopqrstuvwxyz23456789", 20}}) {
        const std::size_t m = patterns.m;
        const std::string pattern = random.text(patterns.letters, m);
        for (const Layout& layout : {Layout{6000, 200000, 39989}, Layout{1000, 16000, 131}, Layout{2500, 16000, 131},
                                     Layout{6000, 16000, 131}}) {
            // Over the pattern's own letters, so that anchors pass
            // constantly, but without the pattern itself.
            std::string hard = random.text(patterns.letters, layout.hardLength);
            const char one = patterns.letters[0], other = patterns.letters[1];
            for (std::size_t at; (at = hard.find(pattern)) != std::string::npos;) {
                hard[at + m / 2] = hard[at + m / 2] == one ? other : one;
            }
            const std::string region0 = hard + random.text(patterns.easyLetters, layout.easyLength) + hard;
            for (std::size_t plant = 0; plant <= layout.easyLength; plant += layout.plantStep) {
                std::string region = region0;
                if (plant >= m) region.replace(hard.size() + plant - m, m, pattern);
                ASSERT_TRUE(answersAsTheReference(entry, pattern, region))
                    << m << " bytes, planted at " << plant << " of " << layout.easyLength << " after "
                    << layout.hardLength;
            }
        }
    }
}

// The fallback computes its factorisation when it takes over, for whatever
// pattern the scan was given: every length up to 80, periodic patterns
// included, against the reference.
TEST(TwoWayFallback, EveryPatternLength) {
    const EntryPoint& twoWay = entryPointNamed("TwoWay");
    RandomText random(80);
    for (std::size_t m = 1; m <= 80; ++m) {
        for (std::string_view alphabet : {std::string_view("ab"), std::string_view("aAbB")}) {
            for (int trial = 0; trial < 6; ++trial) {
                const std::string region = random.text(alphabet, m + random.below(200));
                std::string pattern = random.pattern(alphabet, region, m);
                if (trial % 3 == 2) pattern = (pattern.substr(0, 1 + m / 3) + pattern).substr(0, m);  // periodic
                ASSERT_TRUE(answersAsTheReference(twoWay, pattern, region)) << pattern << " in " << region;
            }
        }
    }
}

// The fallback compares eight bytes at a time and folds them together: every
// byte beside a letter range, or a letter with its high bit set, must stay
// apart from the letter, in every lane of the word. Each region holds the
// pattern with cases flipped (a match ignoring case) and copies that differ
// from it in one byte by such a neighbour.
TEST(TwoWayFallback, FoldsEightBytesAsEachByte) {
    const EntryPoint& twoWay = entryPointNamed("TwoWay");
    constexpr std::string_view kEdges = "aAzZ`@{[\xE1\xC1\xFA\xDA";
    const auto neighbour = [](char c) -> char {
        switch (c) {
            case 'a': return '`';
            case 'A': return '@';
            case 'z': return '{';
            case 'Z': return '[';
            default: return static_cast<char>(c ^ 0x80);  // a letter or its neighbour, high bit flipped
        }
    };
    RandomText random(81);
    for (std::size_t m = 8; m <= 40; ++m) {
        for (int trial = 0; trial < 8; ++trial) {
            const std::string pattern = random.text(kEdges, m);
            const std::string flipped = random.withCasesFlipped(pattern, 2);
            std::string region = random.text(kEdges, 3) + flipped;
            for (int miss = 0; miss < 4; ++miss) {
                std::string near = flipped;
                const std::size_t at = random.below(m);
                near[at] = neighbour(near[at]);
                region = near + random.text(kEdges, random.below(9)) + region + near;
            }
            ASSERT_TRUE(answersAsTheReference(twoWay, pattern, region)) << m << " bytes, trial " << trial;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntryPoints, Adversarial, ::testing::ValuesIn(entryPoints(Layer::Library)),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace seekra::test
