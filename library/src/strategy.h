// SPDX-License-Identifier: MIT
// The search strategy: which stages a search runs, decided here and nowhere
// else, from the pattern's facts, the region's length, the path's
// capabilities, and whether the record is a handle's or a one-shot search's.
// Every threshold it decides by is in tuning.h. The stages themselves are
// the scans' (vector/, scan_*.cpp, two_way.cpp); each records itself in the
// stage trace (stage_trace.h), which the strategy tests read.
//
// The cascade, as a vector path runs it (DESIGN.md has the whole table):
//
//   m == 1                      ByteScan (forwards exact: CLibraryByte)
//   one-shot, short region      Unplanned (no plan is built)
//   fewer windows than a block  ShortRegion (masked loads, or a narrower path)
//   region streamed from memory Streaming, then the half-width path's cascade
//   handle, m >= 6144           Qgram
//   one-shot, long m and region Qgram (a table built for the call)
//   m <= 4                      CoveredBlocks, then CoveredStretch per count
//   a few blocks, m < 32        FewBlocks
//   otherwise                   FirstBlock, then
//     handle, m >= 64             GroupSets (GroupSetsEights where the path
//                                 has them), handing back to Filter where
//                                 groups pass too often
//     handle, 32 <= m < 64        Filter, handing to GroupSets when it widens
//     one-shot, long region       GroupSets on the stack
//     else                        Filter
//
// Inside the filter its heuristics act where the text asks: Widened (more
// anchors where candidates fail), LearnedAnchor (an anchor where near misses
// differ), RankedByText (the anchors' own counts in the text), BitPlanes
// (patterns of two to four values), WideFilter (past eight anchors). Any
// stage hands the rest of its region to TwoWay once the comparison budget
// is spent. The portable path is Portable and TwoWay alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "scan_path.h"
#include "scan_plan.h"
#include "tuning.h"

namespace seekra::strategy {

// ---- When a record is built ------------------------------------------------

// What a one-shot search builds for its scan: the path whose scans it runs
// (the active one, or its unplanned scans for a region too short to repay a
// plan) and how much of a plan: the copy and the direction it searches, and
// a plan over no more of the pattern than the region repays.
struct OneShotBuild {
    const ScanPath* path;
    PlanScope scope;
};
OneShotBuild oneShotBuild(const ScanPath& active, std::uint32_t m, std::uint32_t n, bool folded,
                          bool backward) noexcept;

// The tables a handle builds on top of its plan. The lengths are the tuned
// ones but for tests, which lower them to reach those scans with short
// patterns.
struct HandleLengths {
    std::uint32_t qgramsFrom = tuning::kQgramPatternLength;
    std::uint32_t gramSetsFrom = tuning::kGramSetPatternLength;
    std::uint32_t twoValuedGramSetsFrom = tuning::kTwoValuedGramSetPatternLength;
};
enum class HandleTables { None, GramSets, Qgrams };
// planesFirst: both copies filter with one bit plane before group sets
// (BitPlanes::beforeGramSets).
HandleTables handleTables(std::uint32_t m, bool planesFirst, const HandleLengths& lengths = {}) noexcept;
// The same for a record planned with `plan`.
HandleTables handleTables(const ScanPlan& plan, std::uint32_t m, const HandleLengths& lengths = {}) noexcept;

// The bit planes a record plans for a copy on `path`: `planes` as the copy's
// bytes give them, or none where the path tests fewer. (Inline, as the
// next: a one-shot search plans on every call.)
inline BitPlanes plannedBitPlanes(const ScanPath& path, const BitPlanes& planes) noexcept {
    const PathCapabilities& can = path.capabilities;
    if (planes.planes > can.mostPlanes) return BitPlanes{};
    BitPlanes planned = planes;
    planned.beforeGramSets = planes.planes == 1 && can.planesBeforeGramSets;
    return planned;
}

// ScanPlan::streamingFrom for a record planned for `path`.
inline std::uint32_t streamingFrom(const ScanPath& path) noexcept {
    return path.capabilities.narrowsWhenStreaming ? streamingRegionBytes() : UINT32_MAX;
}

// The path's scans that a record of an m-byte pattern calls.
const Scans& scansFor(const ScanPath& path, std::uint32_t m) noexcept;

// ---- When a vector search is called ---------------------------------------

struct CallFacts {
    std::size_t m;
    std::size_t n;
    std::size_t blockWindows;  // the path's width
    bool streamsFrom;          // the path narrows for this region (ScanPlan::streamingFrom)
    bool holdsQgrams;          // the record holds q-gram tables (a handle's)
    bool holdsGrams;           // the record holds group sets (a handle's)
    bool shortPattern;         // known to be 2-4 bytes (ScanPath::shortScans)

    // As a scan's own facts are asked for: only where a test reaches them,
    // so that a short region's search reads nothing of the plan.
    constexpr bool streams() const noexcept { return streamsFrom; }
    constexpr bool qgrams() const noexcept { return holdsQgrams; }
    constexpr bool grams() const noexcept { return holdsGrams; }
};

enum class Opening { Nothing, ByteScan, ShortRegion, Streaming, Qgram, QgramOnce, CoveredBlocks, FewBlocks, FirstBlock };

// The pattern bytes a one-shot search's q-gram table covers, at the end its
// scan compares first: its build is paid by the region, as long as the
// pattern is.
constexpr std::size_t qgramSpan(std::size_t m) noexcept {
    return m < tuning::kOneShotQgramSpan ? m : tuning::kOneShotQgramSpan;
}

// A region of kOneShotQgramRegionPerByte bytes for each the table covers:
// either all of the pattern, or the span. (Tested as two bounds rather than
// one on the span, which the compiler makes every search's short region pay
// for by saving registers before it branches there.)
constexpr bool qgramTablePays(std::size_t m, std::size_t n) noexcept {
    const std::size_t perByte = n / tuning::kOneShotQgramRegionPerByte;
    return m >= tuning::kOneShotQgramLength && (perByte >= m + tuning::kOneShotQgramSlack ||
                                                perByte >= tuning::kOneShotQgramSpan + tuning::kOneShotQgramSlack);
}

constexpr bool gramSetPays(std::size_t m, std::size_t n) noexcept {
    return m >= tuning::kSampledFirstLength && m < tuning::kOneShotQgramLength &&
           n >= tuning::kOneShotGramSetRegion + tuning::kOneShotGramSetRegionPerByte * m;
}

constexpr bool fewBlocksPay(std::size_t m, std::size_t n, std::size_t blockWindows) noexcept {
    return m < tuning::kFewBlocksPattern && n - m + 1 < tuning::kFewBlocks * blockWindows;
}

// Whether a short region (fewer windows than a block) on a path without
// masked loads goes to the narrower path: where it is shorter than a block,
// and where its windows are fewer than the pattern's bytes, which the
// narrower path's skip passes in a step or two, for less than a filter's setup.
constexpr bool shortRegionNarrows(std::size_t m, std::size_t n, std::size_t blockWindows) noexcept {
    return n < blockWindows || n - m + 1 < m;
}

// The stage a vector search opens with: `run` is called with it as a
// compile-time constant (std::integral_constant<Opening, ...>), so that each
// test here branches straight to its stage. In this order: the tests that end
// a search soonest come first.
// Inlined into each scan: its tests then branch straight to the stages.
#if defined(__GNUC__)
#define SEEKRA_STRATEGY_INLINE __attribute__((always_inline)) inline
#else
#define SEEKRA_STRATEGY_INLINE inline
#endif

// Facts: CallFacts, or a scan's own view of its record and region with the
// same members, whose streams(), qgrams() and grams() read the record only
// when asked.
template <class Facts, class Run>
SEEKRA_STRATEGY_INLINE constexpr auto open(const Facts& f, Run&& run) {
    using O = Opening;
    if (!f.shortPattern && f.m == 1) return run(std::integral_constant<O, O::ByteScan>{});
    if (f.m == 0 || f.m > f.n) return run(std::integral_constant<O, O::Nothing>{});
    if (f.n - f.m + 1 < f.blockWindows) return run(std::integral_constant<O, O::ShortRegion>{});
    if (f.streams()) return run(std::integral_constant<O, O::Streaming>{});
    if (f.shortPattern) return run(std::integral_constant<O, O::CoveredBlocks>{});
    if (f.qgrams()) return run(std::integral_constant<O, O::Qgram>{});
    if (qgramTablePays(f.m, f.n) && !f.grams()) return run(std::integral_constant<O, O::QgramOnce>{});
    // A record plans the short-pattern scans for these; they come here from
    // a wider path's short region.
    if (f.m <= tuning::kShortPatternLength) return run(std::integral_constant<O, O::CoveredBlocks>{});
    if (fewBlocksPay(f.m, f.n, f.blockWindows)) return run(std::integral_constant<O, O::FewBlocks>{});
    return run(std::integral_constant<O, O::FirstBlock>{});
}

// The same, as a value: for the tests, and for a reader.
constexpr Opening openingStage(const CallFacts& f) noexcept {
    return open(f, [](auto opening) { return decltype(opening)::value; });
}

enum class AfterFirstBlock { Filter, FilterThenGroupSets, GroupSets, GroupSetsOnce };

// What scans the region past the first block (backwards, below the last),
// `left` bytes of it.
constexpr AfterFirstBlock stageAfterFirstBlock(std::size_t m, std::size_t left, bool grams) noexcept {
    if (grams) return m < tuning::kSampledFirstLength ? AfterFirstBlock::FilterThenGroupSets : AfterFirstBlock::GroupSets;
    return gramSetPays(m, left) ? AfterFirstBlock::GroupSetsOnce : AfterFirstBlock::Filter;
}

}  // namespace seekra::strategy
