// SPDX-License-Identifier: MIT
// The stages a vector search opens with (vector_scan.h): a region with fewer
// windows than one block, one of a few blocks, and the first block of a
// longer one, each written once over the block order (block_order.h).
// Internal linkage, as everything the vector paths build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "anchor_filter.h"
#include "block_order.h"
#include "byte_scan.h"
#include "find_pattern.h"
#include "inlining.h"
#include "invariant.h"
#include "scan_view.h"
#include "sizes.h"
#include "stage_trace.h"
#include "strategy.h"
#include "tuning.h"
#include "verifier.h"
#include "portable_scan.h"

namespace seekra::vector {
namespace {

template <class V>
const std::uint8_t* scanForwardOn(const FindPattern& record, const std::uint8_t* text, std::uint32_t count,
                                  bool ignoreCase) noexcept;
template <class V>
const std::uint8_t* scanBackwardOn(const FindPattern& record, const std::uint8_t* end, std::uint32_t count,
                                   bool ignoreCase) noexcept;

// A mask's lanes moved down by `lanes`, whatever bits a trait gives a lane.
template <class V>
SEEKRA_ALWAYS_INLINE typename V::Mask lanesDown(typename V::Mask mask, std::size_t lanes) noexcept {
    const auto bitsPerLane = static_cast<std::size_t>(__builtin_ctzll(V::keepFrom(1)));
    return static_cast<typename V::Mask>(mask >> (bitsPerLane * lanes));
}

// The windows of a region with fewer of them than a block (lane i, window i)
// that agree with the pattern at anchor k, reading only the region's bytes:
// in a masked load where V has them; otherwise, for a region of at least a
// block of bytes, in the block from the anchor's byte in window 0 or, where
// that runs past the region's end, in the block that ends there, its lanes
// moved down to the windows. Lanes from `windows` up are left to the caller.
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE typename V::Mask shortRegionAgreeing(const AnchorFilter<V, IgnoreCase>& filter, std::size_t k,
                                                          std::size_t windows, [[maybe_unused]] std::size_t n) noexcept {
    const std::size_t offset = filter.offset(k);
    if constexpr (V::kMaskedLoads) {
        SEEKRA_ASSERT(offset + windows <= n);
        return V::template equalWithin<IgnoreCase>(filter.text() + offset, filter.needle(k), V::keepBelow(windows));
    } else {
        SEEKRA_ASSERT(n >= V::kWidth && offset + windows <= n);
        const std::size_t from = offset + V::kWidth <= n ? offset : n - V::kWidth;
        return lanesDown<V>(V::bits(V::template equal<IgnoreCase>(filter.text() + from, filter.needle(k))),
                            offset - from);
    }
}

// The candidates among `candidates` that agree at anchors first to last - 1.
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE typename V::Mask shortRegionCandidates(const AnchorFilter<V, IgnoreCase>& filter, typename V::Mask candidates,
                                       std::size_t first, std::size_t last, std::size_t windows,
                                       std::size_t n) noexcept {
    for (std::size_t k = first; k < last && candidates != 0; ++k) {
        candidates &= shortRegionAgreeing(filter, k, windows, n);
    }
    return candidates;
}

// Whether a mask has more than one lane set.
template <class Mask>
bool several(Mask mask) noexcept {
    return (mask & (mask - 1)) != 0;
}

// A short region's windows that pass its filter: two anchors, and more where
// several pass them, before they are verified one by one; all of them where
// they are the whole pattern, which sets `matched` (the survivors are then
// the matches).
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE typename V::Mask shortRegionSurvivors(const AnchorFilter<V, IgnoreCase>& filter, std::size_t m, std::size_t n,
                                      bool& matched) noexcept {
    const std::size_t windows = n - m + 1;
    const typename V::Mask candidates = shortRegionCandidates(filter, V::keepBelow(windows), 0, 2, windows, n);
    matched = several(candidates) && filter.coversPattern(m);
    if (!several(candidates)) return candidates;
    const std::size_t last = matched ? m : filter.mostAnchors() / 2 + 1;
    return shortRegionCandidates(filter, candidates, 2, last, windows, n);
}

// For a pattern its anchors cover (coversPattern): the block's candidates
// (at least one) that match. Several are sorted out by one more filter over
// the block rather than verified one by one, each a branch the CPU cannot
// foresee; a single one is verified in one compare, which costs less than
// broadcasting the other anchors. A pattern of one or two bytes needs
// neither: its two-anchor filter is the whole pattern.
template <class V, bool IgnoreCase, std::size_t Broadcast, std::size_t Most>
SEEKRA_ALWAYS_INLINE typename V::Mask coveredMatches(const AnchorFilter<V, IgnoreCase, Broadcast, Most>& filter,
                                                     const Verifier<V, IgnoreCase>& verifier, std::size_t block,
                                                     typename V::Mask candidates, std::size_t m) noexcept {
    SEEKRA_ASSERT(candidates != 0);
    if (m <= 2 || several(candidates)) return filter.matching(block, candidates);
    return verifier.mismatchFromTop(block + V::lowest(candidates)) == 0 ? candidates : 0;
}

// The nearest candidate window of one block that matches (forwards the
// lowest, backwards the highest), each verified in one compare (a few for a
// long pattern), or null. There is at most a block of them, so the work is
// bounded without a comparison budget.
template <class D, class V, bool IgnoreCase>
const std::uint8_t* nearestMatchIn(const Verifier<V, IgnoreCase>& verifier, const std::uint8_t* text,
                                   std::size_t block, typename V::Mask candidates, std::size_t m) noexcept {
    for (; candidates != 0; candidates = D::template past<V>(candidates, D::template nearest<V>(candidates))) {
        const std::size_t window = block + D::template nearest<V>(candidates);
        if (D::matches(verifier, window, m)) return text + window;
    }
    return nullptr;
}

// A region with fewer windows than a block, filtered over all its windows
// at once and its candidates verified.
template <class V, bool IgnoreCase, class D>
SEEKRA_ALWAYS_INLINE const std::uint8_t* shortRegionFiltered(const FindPattern& record, const std::uint8_t* text,
                                                             std::size_t n) noexcept {
    const std::size_t m = record.length;
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    bool matched;
    const typename V::Mask candidates = shortRegionSurvivors(filter, m, n, matched);
    if (matched) return candidates == 0 ? nullptr : text + D::template nearest<V>(candidates);
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    return nearestMatchIn<D>(verifier, text, 0, candidates, m);
}

// The same out of line, for a path without masked loads.
template <class V, bool IgnoreCase, class D>
SEEKRA_NEVER_INLINE const std::uint8_t* shortRegionInBlocks(const FindPattern& record, const std::uint8_t* text,
                                                            std::size_t n) noexcept {
    return shortRegionFiltered<V, IgnoreCase, D>(record, text, n);
}

// A region with fewer windows than a block: one filter over all its windows,
// and its candidates verified, with none of a long scan's state set up,
// which for such a region would cost more than the scan. Without masked
// loads: the narrower path, in the same call.
template <class V, bool IgnoreCase, class D>
const std::uint8_t* shortRegionScan(const FindPattern& record, const std::uint8_t* text, std::size_t n) noexcept {
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 1 && m <= n && n - m + 1 < V::kWidth);
    SEEKRA_TRACE(ShortRegion, D::traced(text, n, m));
    if constexpr (V::kMaskedLoads) {
        using S = typename V::ShortRegions;
        if constexpr (!std::is_same_v<S, V>) {
            if (n - m + 1 < S::kWidth) return shortRegionScan<S, IgnoreCase, D>(record, text, n);
        }
        return shortRegionFiltered<V, IgnoreCase, D>(record, text, n);
    } else if constexpr (D::kBackward) {
        return scanBackwardOn<typename V::Narrower>(record, text + (n - 1), static_cast<std::uint32_t>(n), IgnoreCase);
    } else {
        return scanForwardOn<typename V::Narrower>(record, text, static_cast<std::uint32_t>(n), IgnoreCase);
    }
}

// A search that opens with a short region: on a path without masked loads,
// one of at least a block of bytes and no fewer windows than pattern bytes
// is filtered in blocks that end at the region's end rather than narrowed
// (strategy.h). Apart from shortRegionScan, which the long scans call for
// what they leave: the test in it slowed their loops.
template <class V, bool IgnoreCase, class D>
SEEKRA_ALWAYS_INLINE const std::uint8_t* shortRegionOpening(const FindPattern& record, const std::uint8_t* text,
                                                            std::size_t n) noexcept {
    if constexpr (!V::kMaskedLoads) {
        const std::size_t m = record.length;
        if (!strategy::shortRegionNarrows(m, n, V::kWidth)) {
            SEEKRA_TRACE(ShortRegion, D::traced(text, n, m));
            return shortRegionInBlocks<V, IgnoreCase, D>(record, text, n);
        }
        // A short region of the narrower path too goes straight to its
        // opening, not through its search's whole dispatch again.
        using N = typename V::Narrower;
        if constexpr (!std::is_same_v<N, PortableScan>) {
            if (n - m + 1 < N::kWidth) {
                SEEKRA_TRACE(ShortRegion, D::traced(text, n, m));
                return shortRegionOpening<N, IgnoreCase, D>(record, text, n);
            }
        }
    }
    return shortRegionScan<V, IgnoreCase, D>(record, text, n);
}

// A region of fewer windows than tuning::kFewBlocks blocks, for a pattern
// shorter than tuning::kFewBlocksPattern: each block through the two-anchor
// filter and its candidates verified, the last block (backwards, the first)
// overlapping the one before, with none of the long scan's state set up,
// which for such a region costs more than the scan. Its work is bounded
// without a comparison budget: at most a block of candidates a block, each
// verified in a compare or two.
template <class V, bool IgnoreCase, class D>
const std::uint8_t* fewBlocksScan(const FindPattern& record, const std::uint8_t* text, std::size_t n) noexcept {
    using Mask = typename V::Mask;
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    const std::size_t windows = n - m + 1;
    SEEKRA_ASSERT(m >= 2 && m < tuning::kFewBlocksPattern && windows >= W && windows < tuning::kFewBlocks * W);
    SEEKRA_TRACE(FewBlocks, D::traced(text, n, m));
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    const bool covered = filter.coversPattern(m);
    const auto nearestIn = [&](std::size_t block, Mask candidates) SEEKRA_INLINE_LAMBDA -> const std::uint8_t* {
        if (candidates == 0) return nullptr;
        if (!covered) return nearestMatchIn<D>(verifier, text, block, candidates, m);
        const Mask matches = coveredMatches(filter, verifier, block, candidates, m);
        return matches == 0 ? nullptr : text + block + D::template nearest<V>(matches);
    };
    if constexpr (D::kBackward) {
        // Windows from limit up were looked at already.
        for (std::size_t limit = windows; limit != 0;) {
            const std::size_t block = limit >= W ? limit - W : 0;
            const Mask candidates = V::bits(filter.template lanes<2>(block)) & V::keepBelow(limit - block);
            if (const std::uint8_t* match = nearestIn(block, candidates)) return match;
            limit = block;
        }
    } else {
        // Windows below next were looked at already.
        for (std::size_t next = 0; next < windows;) {
            const std::size_t block = next + W <= windows ? next : windows - W;
            const Mask candidates = V::bits(filter.template lanes<2>(block)) & V::keepFrom(next - block);
            if (const std::uint8_t* match = nearestIn(block, candidates)) return match;
            next = block + W;
        }
    }
    return nullptr;
}

// The first block of a longer region (the last one backwards), with the
// two-anchor filter and before any of the long scan's state is set up: a
// search that resumes after a match (counting, listing) often finds the next
// one there, and setting up the long scan costs more than filtering a block.
// The first block, for a pattern not covered as above; null leaves the
// region from its second block on (backwards, below its last block) to the
// long scan.
template <class V, bool IgnoreCase, class D>
SEEKRA_ALWAYS_INLINE const std::uint8_t* openingBlock(const FindPattern& record, const std::uint8_t* text,
                                                      std::size_t n) noexcept {
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 2 && n - m + 1 >= V::kWidth);
    SEEKRA_TRACE(FirstBlock, D::traced(text, n, m));
    const std::size_t block = D::template block<V::kWidth>(0, n - m + 1);
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const auto candidates = V::bits(filter.template lanes<2>(block));
    if (candidates == 0) return nullptr;
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    if (filter.coversPattern(m)) {
        const auto matches = coveredMatches(filter, verifier, block, candidates, m);
        return matches == 0 ? nullptr : text + block + D::template nearest<V>(matches);
    }
    return nearestMatchIn<D>(verifier, text, block, candidates, m);
}

}  // namespace
}  // namespace seekra::vector
