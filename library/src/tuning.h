// SPDX-License-Identifier: MIT
// Every tuned threshold and constant of the scans, each with why it is where
// it is. Their measurements are in bench/TRIED.md, under the heading named on
// each line, not here: change one only with the benchmark run again on every
// path (seekra_ab, bench/README.md).
#pragma once

#include <cstddef>
#include <cstdint>

namespace seekra::tuning {

// --- One-shot searches: build no more than the scan can save -------------

// Below this region a one-shot search of a pattern of up to
// kUnplannedPattern bytes builds no plan: its unplanned scans finish first
// ("One-shot calls").
inline constexpr std::uint32_t kUnplannedRegion = 1024;
inline constexpr std::uint32_t kUnplannedPattern = 64;
// The same for a longer pattern, whose unplanned candidates cost more
// ("One-shot calls").
inline constexpr std::uint32_t kUnplannedLongPatternRegion = 256;
// Below this many region bytes a pattern byte, a one-shot plan neither weighs
// adjacent letters as the anchor pair nor ranks more than eight anchors:
// both cost more per pattern byte than they save there ("Anchor ranking and pairs").
inline constexpr std::uint64_t kRegionPerAdjacentPair = 1024;
// A one-shot search builds a q-gram table from this pattern length, for a
// region of at least kOneShotQgramRegionPerByte bytes a byte the table
// covers (below) plus slack: below it the smallest group set on the stack
// is the faster scan ("Long patterns and group sets").
inline constexpr std::size_t kOneShotQgramLength = 1024;
inline constexpr std::size_t kOneShotQgramRegionPerByte = 128;
inline constexpr std::size_t kOneShotQgramSlack = 64;
// A one-shot search's q-gram table covers at most this many bytes at the end
// its scan compares first, and the region pays for those rather than the
// whole pattern: over twice as many the build cost more than the longer
// moves saved, over half as many the moves were too short ("One-shot calls").
inline constexpr std::size_t kOneShotQgramSpan = 2048;
// A one-shot search chooses its anchors from the pattern's first
// kOneShotRegionPerAnchorByte-th of the region's length, at least
// kOneShotAnchorSpanLeast bytes and at most kOneShotAnchorSpanMost: each
// byte weighed costs a few nanoseconds, which a region of a few KiB does
// not repay, and eight are ranked without a table of the pattern's values
// ("One-shot calls").
inline constexpr std::uint32_t kOneShotAnchorSpanLeast = 8;
inline constexpr std::uint32_t kOneShotAnchorSpanMost = 256;
inline constexpr std::uint32_t kOneShotRegionPerAnchorByte = 512;
// A vector path's one-shot search fills its skip table over the bytes at the
// end its scan compares first, one for each kOneShotRegionPerSkipByte region
// bytes, at least kOneShotSkipSpanLeast and at most kOneShotSkipSpanMost:
// every byte covered is a store, and the longer moves it allows after a
// failed candidate pay only over a long region (the portable scan moves by
// the table alone, and covers the whole pattern) ("One-shot calls").
inline constexpr std::uint32_t kOneShotSkipSpanLeast = 64;
inline constexpr std::uint32_t kOneShotSkipSpanMost = 1024;
inline constexpr std::uint32_t kOneShotRegionPerSkipByte = 64;
// A one-shot search builds a group set (8 KiB cleared and hashed) only past
// this region plus kOneShotGramSetRegionPerByte a pattern byte ("Long
// patterns and group sets").
inline constexpr std::size_t kOneShotGramSetRegion = 65536;
inline constexpr std::size_t kOneShotGramSetRegionPerByte = 64;

// --- Handles: tables built once for many searches -------------------------

// A handle's group sets or q-gram tables are sized to what is left of this
// many bytes plus kHandleBytesPerPatternByte a pattern byte once its record
// and copies are counted: a program may keep thousands of handles, and a
// table past the pattern's needs buys little ("Handle memory").
inline constexpr std::size_t kHandleBytes = 8192;
inline constexpr std::size_t kHandleBytesPerPatternByte = 8;

// From here a handle builds q-gram shift tables; below it, group sets, whose
// lookups do not wait on each other as the shift table's do: past it, the
// set a handle's memory holds lets too many groups through ("Handle memory").
inline constexpr std::uint32_t kQgramPatternLength = 6144;
inline constexpr std::uint32_t kGramSetPatternLength = 32;
// A pattern of two values gets group sets only from here where one bit plane
// filters faster below it ("Bit planes").
inline constexpr std::uint32_t kTwoValuedGramSetPatternLength = 48;
// From here the group sets scan the region straight after the first block;
// below it the filter runs first and hands over when it widens past two
// anchors, since a rare pair beats the group sets ("Long patterns and group sets").
inline constexpr std::size_t kSampledFirstLength = 64;

// --- Patterns the filter covers -------------------------------------------

// Up to this length every pattern byte is an anchor, and a block's matches
// come from one more filter rather than verification ("Patterns of two to
// four bytes").
inline constexpr std::uint32_t kShortPatternLength = 4;
// A covered pattern's first blocks, filtered one by one: a count that
// resumes after a match most often ends there, and the skip loop's setup
// costs more than these blocks; the first kInlineCoveredBlocks of them where
// the search starts, with every anchor at once, the rest with the pair first
// ("Patterns of two to four bytes").
inline constexpr std::size_t kCoveredFirstBlocks = 64;
inline constexpr std::size_t kInlineCoveredBlocks = 4;

// --- Regions of a few blocks ---------------------------------------------

// A region of fewer windows than this many blocks, for a pattern shorter
// than kFewBlocksPattern, is filtered block by block with the pair and its
// candidates verified, with none of the filter scan's state set up: that
// setup cost more than such a region's scan, and a candidate of a pattern
// that short is verified in a compare or two ("Regions of a few blocks").
inline constexpr std::size_t kFewBlocks = 8;
inline constexpr std::size_t kFewBlocksPattern = 32;

// --- The filter's width ----------------------------------------------------

// Blocks a widened filter goes before it asks whether it still needs its
// width ("The filter and its width").
inline constexpr std::uint32_t kFilterReviewBlocks = 1024;

// Blocks a widened filter goes before it asks whether it still needs its
// width, at first; a width that proves right waits up to the most
// ("The filter and its width").
inline constexpr std::size_t kMostReviewBlocks = std::size_t{1} << 16;
// The filter widens after at least this many failed candidates, where they
// cost twice what the wider filter's loads would; a narrower filter on trial
// widens back after half as many ("The filter and its width").
inline constexpr std::size_t kFailuresToGrow = 8;
// A review steps a filter back where fewer failed in its stretch.
inline constexpr std::size_t kFailuresToShrink = 16;
// A failed candidate, in tenths of a block filtered with two anchors:
// leaving the skip loop, verifying, moving, coming back ("The filter and its width").
inline constexpr std::size_t kFailureCost = 450;
// A block through 2, 3, 4, 8 and 16 anchors, in the same tenths: each load
// but the first anchor's crosses a cache line ("The filter and its width").
inline constexpr std::size_t kFilterCost(std::size_t anchors) {
    return anchors == 2 ? 10 : anchors == 3 ? 15 : anchors == 4 ? 22 : anchors == 8 ? 46 : 88;
}
// A block where one window in this many is a candidate widens the filter
// before its candidates are verified one by one: a run of the pair's value
// would spend the comparison budget in two failures ("The filter and its width").
inline constexpr std::size_t kDenseShare = 8;

// --- What the filter learns from the text -----------------------------------

// A failed candidate is a near miss where this many bytes around the one it
// differs at agree, those its verification passed included: fewer made
// common bytes look like near misses ("Learning from the text").
inline constexpr std::size_t kNearMissBytes = 16;
// A count of the anchors in the text glances over the last windows passed,
// then counts the pairs over more of them; counting is what every widening
// over a long stretch pays ("Learning from the text").
inline constexpr std::size_t kGlancedWindows = 1024;
inline constexpr std::size_t kCountedWindows = 4096;
// The anchors a count ranks first, those a filter of up to eight compares;
// the rest only where none of those makes a rarer pair ("Learning from the text").
inline constexpr std::size_t kFirstCounted = 8;
// A pair of the text's must stop this many times more windows than the
// plan's pair to replace it: short samples are noisy, and the plan knows how
// letters go together ("Learning from the text").
inline constexpr std::uint64_t kRarerBy = 4;
// The stretch ahead that repays a count, in windows per review block
// (so that tests, which lower the review, reach it): 128 KB by default
// ("Learning from the text").
inline constexpr std::size_t kCountingPaysPerReviewBlock = 128;

// --- Bit planes ---------------------------------------------------------------

// The byte filter's width at which planes take over, and the planes' stretch
// in reviews' worth of blocks ("Bit planes").
inline constexpr std::size_t kBitPlaneAnchors = 8;
inline constexpr std::size_t kStretchReviews = 8;
// The planes hand back once their candidates fail once in fewer than this
// many blocks, over kFailuresToJudge failures: a failure costs about eight
// blocks of plane tests ("Bit planes").
inline constexpr std::size_t kBlocksPerFailure = 16;
inline constexpr std::size_t kFailuresToJudge = 8;

// --- Long patterns: q-gram tables and group sets -------------------------------

// A q-gram scan moves on while it moves at least this far per group it reads,
// on average over kQgramProbesPerCheck groups; below that the filter, which
// streams where each group read waits on the last, is faster ("Long
// patterns and group sets").
inline constexpr std::size_t kQgramAverageMove = 384;
inline constexpr std::size_t kQgramProbesPerCheck = 32;
// The group-set scan hands the region to the filter where groups that may be
// the pattern's come more often than once in this many windows, or in
// kSampledStretchesPerHit stretches, over kSampledHitsToCheck of them: each
// costs a filter call ("Long patterns and group sets").
inline constexpr std::size_t kSampledWindowsPerHit = 1024;
inline constexpr std::size_t kSampledStretchesPerHit = 2;
inline constexpr std::size_t kSampledHitsToCheck = 16;
// Where the groups are looked up eight at a time, a group that may be the
// pattern's costs what it costs one at a time and those that are not about
// half: the filter takes the region over at half as many ("Long patterns
// and group sets").
inline constexpr std::size_t kEightsSampledWindowsPerHit = 2 * kSampledWindowsPerHit;

// --- One-byte patterns ------------------------------------------------------------

// Blocks after the first that a byte scan compares one at a time before its
// loop of fours: a count resumes after a match, and most often finds the
// next in them ("One-byte needles").
inline constexpr std::size_t kByteBlocksOneByOne = 4;

}  // namespace seekra::tuning
