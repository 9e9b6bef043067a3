// SPDX-License-Identifier: MIT
// The thresholds the strategy (strategy.h) decides by, each with why it is
// where it is. Their measurements are in the benchmark's docs (bench/README.md
// and bench/TRIED.md, under the topic named on each line), not here: change
// one only with the benchmark run again on every path.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seekra::tuning {

// --- One-shot searches: build no more than the scan can save -------------

// Below this region a one-shot search of a pattern of up to
// kUnplannedPattern bytes builds no plan: its unplanned scans finish first
// ("One-shot searches without a plan").
inline constexpr std::uint32_t kUnplannedRegion = 1024;
inline constexpr std::uint32_t kUnplannedPattern = 64;
// The same for a longer pattern, whose unplanned candidates cost more
// ("One-shot searches without a plan").
inline constexpr std::uint32_t kUnplannedLongPatternRegion = 256;
// Below this many region bytes a pattern byte, a one-shot plan neither weighs
// adjacent letters as the anchor pair nor ranks more than eight anchors:
// both cost more per pattern byte than they save there ("Letters a few bytes
// apart weighed as the anchor pair").
inline constexpr std::uint64_t kRegionPerAdjacentPair = 1024;
// A one-shot search builds a q-gram table from this pattern length, for a
// region of at least kOneShotQgramRegionPerByte bytes a pattern byte plus
// slack: below it the smallest group set on the stack is the faster scan
// ("Long patterns").
inline constexpr std::size_t kOneShotQgramLength = 1024;
inline constexpr std::size_t kOneShotQgramRegionPerByte = 128;
inline constexpr std::size_t kOneShotQgramSlack = 64;
// A one-shot search builds a group set (8 KiB cleared and hashed) only past
// this region plus kOneShotGramSetRegionPerByte a pattern byte ("Long
// patterns").
inline constexpr std::size_t kOneShotGramSetRegion = 65536;
inline constexpr std::size_t kOneShotGramSetRegionPerByte = 64;

// --- Handles: tables built once for many searches -------------------------

// From here a handle builds q-gram shift tables; below it, group sets, whose
// lookups do not wait on each other as the shift table's do ("Long
// patterns").
inline constexpr std::uint32_t kQgramPatternLength = 4096;
inline constexpr std::uint32_t kGramSetPatternLength = 32;
// A pattern of two values gets group sets only from here where one bit plane
// filters faster below it ("Bit planes for patterns of few values").
inline constexpr std::uint32_t kTwoValuedGramSetPatternLength = 48;
// From here the group sets scan the region straight after the first block;
// below it the filter runs first and hands over when it widens past two
// anchors, since a rare pair beats the group sets ("Group sets passed eight
// groups at a time").
inline constexpr std::size_t kSampledFirstLength = 64;

// --- Patterns the filter covers -------------------------------------------

// Up to this length every pattern byte is an anchor, and a block's matches
// come from one more filter rather than verification ("Patterns of two to
// four bytes").
inline constexpr std::uint32_t kShortPatternLength = 4;
// A covered pattern's first blocks, filtered one by one since a count that
// resumes after a match most often ends there; the first
// kInlineCoveredBlocks of them where the search starts ("Short patterns'
// first blocks and two-letter groups").
inline constexpr std::size_t kCoveredFirstBlocks = 8;
inline constexpr std::size_t kInlineCoveredBlocks = 4;

// --- The filter's width ----------------------------------------------------

// Blocks a widened filter goes before it asks whether it still needs its
// width ("Filter widths and group offsets").
inline constexpr std::uint32_t kFilterReviewBlocks = 1024;

}  // namespace seekra::tuning
