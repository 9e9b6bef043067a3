// SPDX-License-Identifier: MIT
// What building a pattern decides for its scans, so that a search spends
// nothing on it: the bytes the vector filter anchors on, the first bytes of
// each copy laid out for one vector compare, and the scan each of the four
// searches runs on this CPU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tuning.h"

namespace seekra {

class FindPattern;
struct GramSets;
struct QgramTables;

// Forward scans take the region's first byte, backward scans its last.
using Scan = const std::uint8_t* (*)(const FindPattern& record, const std::uint8_t* region,
                                     std::uint32_t count) noexcept;

// One scan for each of the four searches.
struct Scans {
    Scan forward;
    Scan forwardIC;
    Scan backward;
    Scan backwardIC;
};

// Pattern bytes that a vector filter compares with the byte at the same offset
// of every window, rarest first (by how common their bytes are in typical
// data). A filter uses the first 2, 3, 4, 8 or 16: the list is full to 8 (to
// 16 where more than 8 are chosen), the `distinct` chosen offsets repeated in
// order when the pattern has fewer, so that a wider filter over a short
// pattern only compares an anchor twice.
//
// In a case-insensitive scan a letter anchor is compared with the text byte's
// case bit (0x20) set, which folds exactly the two cases of that letter
// together; every other byte is compared as it is (caseBit 0).
struct AnchorSet {
    static constexpr std::size_t kMax = 16;
    // A pattern of up to this many bytes is anchored at every offset, in
    // order of rarity alone; a longer one first at one offset of each of
    // its distinct values.
    static constexpr std::size_t kEveryOffsetByRarity = 8;
    std::uint32_t distinct;
    // Which anchor is on the pattern's rarest byte: the first two are the
    // pair rarest together, which need not hold it.
    std::uint32_t rarest;
    std::uint32_t offset[kMax];
    std::uint8_t value[kMax];
    std::uint8_t caseBit[kMax];
};

// The bits of a byte that tell a pattern's values apart, for a pattern of
// two to four distinct values (DNA, 0/1 text, binary formats of few bytes):
// over text of the same few values every byte anchor passes a window in two
// or four, and a filter needs sixteen of them, sixteen loads a block. A scan
// path that has bit planes (vector/bit_plane_scan.h) reads instead one plane
// of each byte's bit a block, 64 windows to a mask word, and makes sixteen
// tests on four or eight such words at once by shifting them. One bit tells
// two values apart, two bits tell three or four. A window whose bytes have
// the pattern's bits there is only a candidate: other bytes share them.
//
// Grouped, the tests come in groups of kTests / (2 * planes), one for each
// plane and each of its bit's two states, in the order plane 0 set, plane 0
// clear, plane 1 set, plane 1 clear: a group tests offsets where the pattern
// has its bit set, or clear, so that each test is known to keep the text's
// bit as it is, or inverted, without a word of the pattern's bits to compare.
// A pattern without offsets enough of each state near its start has its
// tests in turn on each plane instead (test t on plane t % planes), each
// compared with the pattern's bit.
struct BitPlanes {
    static constexpr std::size_t kTests = 16;
    // Tests reach up to this far into a window: a shift of a mask word and
    // the next one that stays under 64, which a funnel shift needs (its count
    // is taken mod 64).
    static constexpr std::uint32_t kFarthestOffset = 63;
    // Below it a pattern's bits pass too many windows to be worth testing.
    static constexpr std::uint32_t kShortestPattern = 8;
    std::uint32_t planes;  // 0 (none), 1 or 2
    std::uint8_t bit[2];   // each plane's bit, as a mask
    std::uint8_t offset[kTests];  // each test's
    bool grouped;                 // the tests' layout (above)
    // One plane, on a path where it filters faster than a handle's group
    // sets: the strategy's to set and to read (strategy::plannedBitPlanes).
    bool beforeGramSets;

    static constexpr std::size_t group(std::uint32_t planes) { return kTests / (2 * planes); }
};

// The tuned lengths the scans and their tests name (tuning.h).
using tuning::kFilterReviewBlocks;
using tuning::kShortPatternLength;

// What a record's plan serves. A handle plans both copies. A one-shot search
// plans only the copy it scans (the other copy's scans are then the portable
// ones, which read no plan), and a short region none (ScanPath::unplanned).
// Weighing every two adjacent letters of the pattern as the anchor pair
// costs a few nanoseconds a pattern byte, and ranking sixteen anchors rather
// than eight tens of nanoseconds an anchor past the eighth; a one-shot search
// pays for either only over a region long enough for it.
//
// The scope also bounds what a record builds to what its one search reads:
// the skip table of its direction alone (of the copy it compares), over the
// bytes at the end the scan compares first, or none for scans that read
// none, and anchors chosen from the pattern's first bytes. Any skip entry left at the span is no longer than
// the move it stands for, and an anchor anywhere in the pattern filters
// exactly, so a narrower scope changes a search's speed, never its result.
struct PlanScope {
    enum class Copies { Both, Exact, Folded };
    enum class Directions { Both, Forward, Backward, None };
    Copies copies = Copies::Both;
    bool weighAdjacentLetters = true;
    std::uint32_t rankedAnchors = AnchorSet::kMax;  // at most
    Directions directions = Directions::Both;        // whose skip tables are filled
    std::uint32_t skipSpan = UINT32_MAX;             // the pattern bytes each covers, at most
    std::uint32_t anchorSpan = UINT32_MAX;           // the first bytes the anchors are chosen from
};

// Whether a pattern holds an ASCII letter: one that does not matches the same
// windows with and without case folding.
bool holdsLetters(const std::uint8_t* bytes, std::uint32_t m) noexcept;

struct ScanPlan {
    // The widest vector compare a scan path makes.
    static constexpr std::size_t kHeadBytes = 64;

    AnchorSet anchors[2];  // [0] over the pattern, [1] over its folded copy
    BitPlanes bitPlanes[2];
    // The first min(m, kHeadBytes) bytes of each planned copy, zero after
    // them, so that a candidate window is verified in one compare. (Loaded
    // unaligned: the record lives on the C heap, which aligns to 16 bytes.)
    std::uint8_t head[2][kHeadBytes];
    // The same bytes laid out to end at the array's end, zero before them:
    // for a window too near the region's end for a compare that starts at
    // it, on a path without masked loads, a compare that ends with it.
    std::uint8_t tail[2][kHeadBytes];
    // Owned; only for a long pattern that is searched many times (a handle),
    // null otherwise: q-gram shift tables from kQgramPatternLength bytes,
    // group sets below that from kGramSetPatternLength.
    QgramTables* qgrams = nullptr;
    GramSets* grams = nullptr;
    Scans scans;
    // kFilterReviewBlocks, lowered only by tests, so that short inputs take
    // a widened filter through its reviews.
    std::uint32_t reviewBlocks;
    // The region length from which a path whose vectors span a cache line
    // scans with vectors half as wide (streamingRegionBytes in scan_path.h),
    // lowered only by tests, so that short inputs take that hand-over.
    std::uint32_t streamingFrom;
    // A one-byte pattern's byte, beside the scan pointers: a byte search is
    // over in a few nanoseconds, and reading the byte through the copy's
    // pointer would put a second dependent load before its first compare.
    std::uint8_t onlyByte;
};

// Whether the set's distinct offsets are unique (and, with m, inside the
// pattern), and its list past them repeats them in order: what every filter
// over it relies on, the pair's needles broadcast once above all.
bool anchorsWellFormed(const AnchorSet& set, std::uint32_t m = UINT32_MAX) noexcept;

// Moves the anchor at `offset` of the copy `bytes` (adding it, where the set
// lacks it) to `position` of the set's list, or to the end of its distinct
// offsets where they are fewer, keeping the order of the others; the list is
// then filled up as a plan's is. Offsets below `position` keep their place.
// For a filter that learns, while it scans, where its candidates fail.
void placeAnchor(AnchorSet& set, std::uint32_t offset, std::uint32_t position, const std::uint8_t* bytes,
                 bool folded) noexcept;

// Puts the first `counted` of the set's distinct anchors in `order` (a
// permutation of 0 to counted - 1: order[j] is the anchor to compare j-th),
// the others after them as they were; the list is then filled up as a
// plan's is. For a filter that finds the plan's guess of typical data wrong
// on the text it is given, and ranks them by their counts in it.
void reorderAnchors(AnchorSet& set, const std::uint32_t* order, std::uint32_t counted, const std::uint8_t* bytes,
                    bool folded) noexcept;

// Lays out the first min(m, kHeadBytes) bytes of a copy as ScanPlan::head
// and ScanPlan::tail hold them.
inline void layOutHeadAndTail(const std::uint8_t* bytes, std::size_t m, std::uint8_t (&head)[ScanPlan::kHeadBytes],
                              std::uint8_t (&tail)[ScanPlan::kHeadBytes]) noexcept {
    const std::size_t laid = m < ScanPlan::kHeadBytes ? m : ScanPlan::kHeadBytes;
    // Cleared whole, in a few stores of a size the compiler knows, then
    // copied into: two calls rather than four.
    std::memset(head, 0, ScanPlan::kHeadBytes);
    std::memset(tail, 0, ScanPlan::kHeadBytes);
    std::memcpy(head, bytes, laid);
    std::memcpy(tail + (ScanPlan::kHeadBytes - laid), bytes, laid);
}

}  // namespace seekra
