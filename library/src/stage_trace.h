// SPDX-License-Identifier: MIT
// A search's stage trace: in the invariant builds (SEEKRA_CHECK_INVARIANTS),
// each stage of the scan cascade records itself and the first window it
// looks at, and each heuristic of the filter records where it acted, so that
// a test sees which stages ran, in what order, and exactly where one handed
// over to the next. A heuristic that stops firing, or a hand-over that starts
// one window late, is then something a test can catch. In release builds
// SEEKRA_TRACE compiles to nothing.
//
// The trace is per thread and holds the first kEntries records since the
// last start(); a search that records more keeps counting them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seekra {

// The stages and events a search can record, in the order the strategy
// table (strategy.h) tells them.
enum class Stage : std::uint8_t {
    Portable,         // the byte-by-byte Boyer-Moore scan, the reference
    TwoWay,           // the linear fallback, once the comparison budget is spent
    CLibraryByte,     // a one-byte pattern through the C library's byte search
    ByteScan,         // a one-byte pattern, one vector compare a block
    Unplanned,        // a one-shot search of a short region, with no plan
    ShortRegion,      // fewer windows than one block
    FewBlocks,        // fewer windows than a few blocks, block by block
    Streaming,        // the region handed to half-width vectors
    CoveredBlocks,    // a 2-4-byte pattern's first blocks, one by one
    CoveredStretch,   // a 2-4-byte pattern's skip loop, one stretch of it
    FirstBlock,       // the first block (backwards, the last), two anchors
    Filter,           // the anchor filter, up to eight anchors
    WideFilter,       // the same, compiled for sixteen
    BitPlanes,        // a stretch through the pattern's bit planes
    GroupSets,        // group sets, one group looked up at a time
    GroupSetsEights,  // group sets, eight groups looked up at once
    Qgram,            // the q-gram shift table
    // Events inside the filter; the window is where it acted.
    Widened,          // the filter took more anchors
    LearnedAnchor,    // an anchor placed where near misses differ
    RankedByText,     // the anchors reordered by their counts in the text
    // Where a stage hands the rest of its region on: the first window it has
    // not ruled out (forwards the lowest, backwards the highest), which the
    // next stage must begin at.
    HandOver,
};
inline constexpr std::size_t kStages = static_cast<std::size_t>(Stage::HandOver) + 1;

const char* stageName(Stage stage) noexcept;

struct TraceEntry {
    Stage stage;
    // The first window the stage looks at (forwards its lowest, backwards
    // its highest), or where the event happened, as an address in the region.
    const std::uint8_t* window;
};

namespace trace {

inline constexpr std::size_t kEntries = 64;

// Whether this build records anything.
#if defined(SEEKRA_CHECK_INVARIANTS)
inline constexpr bool kEnabled = true;
#else
inline constexpr bool kEnabled = false;
#endif

void start() noexcept;
void record(Stage stage, const std::uint8_t* window) noexcept;
// This thread's records since start(): the first min(count(), kEntries).
const TraceEntry* entries() noexcept;
std::size_t count() noexcept;
// How often this thread recorded `stage` since start(), kept or not.
std::size_t countOf(Stage stage) noexcept;

}  // namespace trace
}  // namespace seekra

#if defined(SEEKRA_CHECK_INVARIANTS)
#define SEEKRA_TRACE(stage, window) ::seekra::trace::record(::seekra::Stage::stage, (window))
#else
#define SEEKRA_TRACE(stage, window) static_cast<void>(0)
#endif
