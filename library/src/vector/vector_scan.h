// SPDX-License-Identifier: MIT
// The vector scans, written once over a vector trait V and built once in each
// instruction set's own file (x86/ for SSE2, AVX2 and AVX-512BW, arm64/ for
// NEON). Nothing here names an instruction set. Each stage has a header of
// its own (opening_stages.h, covered_scan.h, filter_scan.h, sampled_scan.h,
// qgram_scan.h); this one opens a search with the stage the strategy
// (strategy.h) names, and makes a path of the four scans.
//
// They are the portable Boyer-Moore scans with a faster way of reaching the
// next window worth comparing. A block of V::kWidth consecutive windows is
// filtered at once: a few bytes of each window (the record's anchors, its
// rarest bytes) are compared with the pattern's bytes there, and only windows
// where all of them agree become candidates. A candidate is verified in
// vector compares; the highest (forwards) or lowest (backwards) differing
// byte is exactly where the portable scan's comparison would have stopped, so
// a mismatch moves the scan by the same bad-character rule, passing over the
// candidates it makes impossible. The result is the portable scan's result,
// and the comparisons spent on candidates are bounded like the portable
// scan's, by handing over to the two-way algorithm.
//
// The filter grows with the text: it starts with the two rarest anchors and
// widens to three, four, eight, then sixteen, while candidates keep failing
// often (small alphabets, text made of the pattern's own common bytes), and
// steps back after a long stretch with few of them. Where the candidates that
// fail are mostly one near miss, differing from the pattern at the same
// byte, it compares an anchor at that byte next after the first two.
//
// A one-byte pattern needs no filter: it goes to the byte scans
// (byte_scan.h), one compare a block.
//
// A pattern no longer than the widest filter has an anchor at every byte, so
// a block's candidates are sorted out by filtering it once more with all of
// them, not verified one by one.
//
// A long pattern skips text by looking up one group of the text (eight
// bytes, sixteen for a pattern of few distinct bytes) for every stretch of
// windows that all hold it (gram_set.h), and looks further only at the
// stretches whose group may be the pattern's: the one window that can match
// where the group is at one offset of the pattern, with the filter where it
// may be at several; a very long one is scanned first by its q-gram
// shift table (qgram_table.h), with the same vector verification. Where the
// text lets too many stretches through, or makes the shift table move too
// little, they hand the rest of the region to the filter.
//
// Every load reads V::kWidth bytes that lie wholly inside the region: the last
// block is loaded so that it ends exactly at the region's end (forwards) or
// begins exactly at its first byte (backwards), and the windows it shares with
// the block before are masked off. A region with fewer windows than one block
// goes to V::Narrower, the next narrower trait or PortableScan, in the same
// call; a trait with masked loads (V::kMaskedLoads) filters and verifies it in
// place instead, with loads that read only the region's bytes, and one
// without them does so where the region holds a block of bytes, in blocks
// that end at the region's end (opening_stages.h).
//
// The trait V provides what trait_check.h lists, checked when its path is
// made.
//
// This header is included only by the files of the vector paths, which build
// with their own instruction-set flags; everything here has internal linkage
// so that none of it can be shared with code that runs on any CPU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "byte_scan.h"
#include "covered_scan.h"
#include "filter_scan.h"
#include "find_pattern.h"
#include "gram_set.h"
#include "inlining.h"
#include "invariant.h"
#include "opening_stages.h"
#include "portable_scan.h"
#include "qgram_scan.h"
#include "sampled_scan.h"
#include "scan_path.h"
#include "stage_trace.h"
#include "strategy.h"
#include "trait_check.h"
#include "unplanned_scan.h"

namespace seekra::vector {
namespace {

// The scan of what the first block (backwards, the last one) left: the
// region from its second block on (below its last block), as the strategy
// says.
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE const std::uint8_t* scanPastFirstBlockForward(const FindPattern& record,
                                                                   const std::uint8_t* text, std::size_t n) noexcept {
    const std::size_t m = record.length;
    constexpr std::size_t passed = V::kWidth;
    if (n - passed < m) return nullptr;
    const std::uint8_t* const rest = text + passed;
    const std::size_t left = n - passed;
    SEEKRA_TRACE(HandOver, text + V::kWidth);
    switch (strategy::stageAfterFirstBlock(m, left, record.plan.grams != nullptr)) {
        case strategy::AfterFirstBlock::FilterThenGroupSets:
            return filterScanForward<V, IgnoreCase>(record, rest, left, &gramSetOf<IgnoreCase>(*record.plan.grams));
        case strategy::AfterFirstBlock::GroupSets:
            return sampledScanForward<V, IgnoreCase>(record, gramSetOf<IgnoreCase>(*record.plan.grams), rest, left);
        case strategy::AfterFirstBlock::GroupSetsOnce:
            return sampledScanOnce<V, IgnoreCase, false>(record, rest, left);
        case strategy::AfterFirstBlock::Filter:
            break;
    }
    return filterScanForward<V, IgnoreCase>(record, rest, left);
}

template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE const std::uint8_t* scanPastLastBlockBackward(const FindPattern& record,
                                                                   const std::uint8_t* text, std::size_t n) noexcept {
    const std::size_t m = record.length;
    constexpr std::size_t passed = V::kWidth;
    if (n - passed < m) return nullptr;
    const std::size_t left = n - passed;
    SEEKRA_TRACE(HandOver, text + (n - m - V::kWidth));
    switch (strategy::stageAfterFirstBlock(m, left, record.plan.grams != nullptr)) {
        case strategy::AfterFirstBlock::FilterThenGroupSets:
            return filterScanBackward<V, IgnoreCase>(record, text, left, &gramSetOf<IgnoreCase>(*record.plan.grams));
        case strategy::AfterFirstBlock::GroupSets:
            return sampledScanBackward<V, IgnoreCase>(record, gramSetOf<IgnoreCase>(*record.plan.grams), text, left);
        case strategy::AfterFirstBlock::GroupSetsOnce:
            return sampledScanOnce<V, IgnoreCase, true>(record, text, left);
        case strategy::AfterFirstBlock::Filter:
            break;
    }
    return filterScanBackward<V, IgnoreCase>(record, text, left);
}

// What the strategy asks of a search on trait V (strategy::CallFacts): the
// record's tables are read only where a test reaches them.
template <class V, bool ShortPattern>
struct ScanFacts {
    const FindPattern& record;
    std::size_t m;
    std::size_t n;
    static constexpr std::size_t blockWindows = V::kWidth;
    static constexpr bool shortPattern = ShortPattern;

    bool streams() const noexcept { return kNarrowsWhenStreaming<V> && n >= record.plan.streamingFrom; }
    bool qgrams() const noexcept { return !ShortPattern && record.plan.qgrams != nullptr; }
    bool grams() const noexcept { return !ShortPattern && record.plan.grams != nullptr; }
};

// A search on trait V, from the stage the strategy opens it with. ShortPattern:
// the record's pattern is known to be of two to four bytes (the scans a record
// of one plans directly, ScanPath::shortScans), which the strategy's tests
// then skip.
template <class V, bool IgnoreCase, bool ShortPattern = false>
const std::uint8_t* vectorScanForward(const FindPattern& record, const std::uint8_t* text,
                                      std::uint32_t count) noexcept {
    using strategy::Opening;
    const std::size_t n = count;
    SEEKRA_ASSERT(!ShortPattern || (record.length >= 2 && record.length <= kShortPatternLength));
    return strategy::open(ScanFacts<V, ShortPattern>{record, record.length, count}, [&](auto opening) SEEKRA_INLINE_LAMBDA {
        constexpr Opening stage = decltype(opening)::value;
        if constexpr (stage == Opening::Nothing) {
            return static_cast<const std::uint8_t*>(nullptr);
        } else if constexpr (stage == Opening::ByteScan) {
            return byteScanForward<V, IgnoreCase>(record, text, count);
        } else if constexpr (stage == Opening::ShortRegion) {
            return shortRegionOpening<V, IgnoreCase, Up>(record, text, n);
        } else if constexpr (stage == Opening::Streaming) {
            if constexpr (kNarrowsWhenStreaming<V>) {
                SEEKRA_TRACE(Streaming, text);
                return vectorScanForward<typename V::Streaming, IgnoreCase, ShortPattern>(record, text, count);
            } else {
                return static_cast<const std::uint8_t*>(nullptr);  // never planned without it
            }
        } else if constexpr (stage == Opening::Qgram) {
            return qgramScan<V, IgnoreCase, Up>(record, qgramTableOf<IgnoreCase>(*record.plan.qgrams, false), text,
                                                n);
        } else if constexpr (stage == Opening::QgramOnce) {
            return qgramScanOnce<V, IgnoreCase, false>(record, text, n);
        } else if constexpr (stage == Opening::CoveredBlocks) {
            return coveredFirstBlocks<V, IgnoreCase, Up>(record, text, n);
        } else if constexpr (stage == Opening::FewBlocks) {
            return fewBlocksScan<V, IgnoreCase, Up>(record, text, n);
        } else {
            if (const std::uint8_t* match = openingBlock<V, IgnoreCase, Up>(record, text, n)) return match;
            return scanPastFirstBlockForward<V, IgnoreCase>(record, text, n);
        }
    });
}

template <class V, bool IgnoreCase, bool ShortPattern = false>
const std::uint8_t* vectorScanBackward(const FindPattern& record, const std::uint8_t* end,
                                       std::uint32_t count) noexcept {
    using strategy::Opening;
    const std::size_t n = count;
    SEEKRA_ASSERT(!ShortPattern || (record.length >= 2 && record.length <= kShortPatternLength));
    return strategy::open(ScanFacts<V, ShortPattern>{record, record.length, count}, [&](auto opening) SEEKRA_INLINE_LAMBDA {
        constexpr Opening stage = decltype(opening)::value;
        if constexpr (stage == Opening::Nothing) {
            return static_cast<const std::uint8_t*>(nullptr);
        } else if constexpr (stage == Opening::ByteScan) {
            return byteScanBackward<V, IgnoreCase>(record, end, count);
        } else if constexpr (stage == Opening::Streaming) {
            if constexpr (kNarrowsWhenStreaming<V>) {
                SEEKRA_TRACE(Streaming, end - (record.length - 1));
                return vectorScanBackward<typename V::Streaming, IgnoreCase, ShortPattern>(record, end, count);
            } else {
                return static_cast<const std::uint8_t*>(nullptr);
            }
        } else {
            // The region's first byte: every stage from here has m <= n.
            const std::uint8_t* text = end - (n - 1);
            if constexpr (stage == Opening::ShortRegion) {
                return shortRegionOpening<V, IgnoreCase, Down>(record, text, n);
            } else if constexpr (stage == Opening::Qgram) {
                return qgramScan<V, IgnoreCase, Down>(record, qgramTableOf<IgnoreCase>(*record.plan.qgrams, true),
                                                      text, n);
            } else if constexpr (stage == Opening::QgramOnce) {
                return qgramScanOnce<V, IgnoreCase, true>(record, text, n);
            } else if constexpr (stage == Opening::CoveredBlocks) {
                return coveredFirstBlocks<V, IgnoreCase, Down>(record, text, n);
            } else if constexpr (stage == Opening::FewBlocks) {
                return fewBlocksScan<V, IgnoreCase, Down>(record, text, n);
            } else {
                if (const std::uint8_t* match = openingBlock<V, IgnoreCase, Down>(record, text, n)) return match;
                return scanPastLastBlockBackward<V, IgnoreCase>(record, text, n);
            }
        }
    });
}

template <class V>
const std::uint8_t* scanForwardOn(const FindPattern& record, const std::uint8_t* text, std::uint32_t count,
                                  bool ignoreCase) noexcept {
    if constexpr (std::is_same_v<V, PortableScan>) {
        return ignoreCase ? portableScanForward<true>(record, text, count)
                          : portableScanForward<false>(record, text, count);
    } else {
        return ignoreCase ? vectorScanForward<V, true>(record, text, count)
                          : vectorScanForward<V, false>(record, text, count);
    }
}

template <class V>
const std::uint8_t* scanBackwardOn(const FindPattern& record, const std::uint8_t* end, std::uint32_t count,
                                   bool ignoreCase) noexcept {
    if constexpr (std::is_same_v<V, PortableScan>) {
        return ignoreCase ? portableScanBackward<true>(record, end, count)
                          : portableScanBackward<false>(record, end, count);
    } else {
        return ignoreCase ? vectorScanBackward<V, true>(record, end, count)
                          : vectorScanBackward<V, false>(record, end, count);
    }
}

template <class V>
void vectorFillSkipTables(FindPattern& record, std::uint32_t value) noexcept {
    // Aligned stores but the first and the last, which overlap their
    // neighbours: a store across two cache lines costs two, and the record is
    // aligned only to 16 bytes.
    constexpr std::size_t kStoreBytes = V::kEntriesPerStore * sizeof(std::uint32_t);
    static_assert(FindPattern::kSkipTableBytes % kStoreBytes == 0);
    const typename V::Entries entries = V::entries(value);
    unsigned char* const first = record.skipTables();
    unsigned char* const last = first + FindPattern::kSkipTableBytes - kStoreBytes;
    const auto misalignment = reinterpret_cast<std::uintptr_t>(first) % kStoreBytes;
    V::store(reinterpret_cast<std::uint32_t*>(first), entries);
    for (unsigned char* at = first + (kStoreBytes - misalignment); at < last; at += kStoreBytes) {
        V::store(reinterpret_cast<std::uint32_t*>(at), entries);
    }
    V::store(reinterpret_cast<std::uint32_t*>(last), entries);
}

// The four scans of one vector trait, and its table fill, as the listed path
// id; `unplanned` is V's unplannedScanPath.
template <class V>
constexpr ScanPath vectorScanPath(ScanPathId id, const ScanPath& unplanned) {
    static_assert(checkTrait<V>());
    return {scanPathEntry(id).name,
            {&vectorScanForward<V, false>, &vectorScanForward<V, true>, &vectorScanBackward<V, false>,
             &vectorScanBackward<V, true>},
            {&byteScanForward<V, false>, &byteScanForward<V, true>, &byteScanBackward<V, false>,
             &byteScanBackward<V, true>},
            {&vectorScanForward<V, false, true>, &vectorScanForward<V, true, true>,
             &vectorScanBackward<V, false, true>, &vectorScanBackward<V, true, true>},
            &vectorFillSkipTables<V>,
            &unplanned,
            capabilitiesOf<V>(),
            UINT32_MAX};
}

// The fewest windows from which V's unplanned scans read no skip table
// (ScanPath::skipFreeFrom).
template <class V>
constexpr std::uint32_t unplannedSkipFreeFrom() {
    if constexpr (V::kMaskedLoads) {
        return 1;
    } else if constexpr (std::is_same_v<typename V::Narrower, PortableScan>) {
        return static_cast<std::uint32_t>(V::kWidth);
    } else {
        return unplannedSkipFreeFrom<typename V::Narrower>();
    }
}

// The unplanned scans of a trait as a scan path.
template <class V>
constexpr ScanPath unplannedScanPath(const char* name) {
    constexpr Scans scans = {&unplannedScanForward<V, false>, &unplannedScanForward<V, true>,
                             &unplannedScanBackward<V, false>, &unplannedScanBackward<V, true>};
    return {name, scans, scans, scans, &vectorFillSkipTables<V>, nullptr, {}, unplannedSkipFreeFrom<V>()};
}

}  // namespace
}  // namespace seekra::vector
