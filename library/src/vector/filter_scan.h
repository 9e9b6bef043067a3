// SPDX-License-Identifier: MIT
// The anchor filter scan (vector_scan.h): blocks of windows filtered by a few
// anchor bytes, candidates verified with the portable scan's moves, the
// filter widened, taught and ranked by the text it meets, and the region
// handed to bit planes, group sets or two-way where they do better.
// Internal linkage, as everything the vector paths build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "anchor_learning.h"
#include "bit_plane_scan.h"
#include "comparison_budget.h"
#include "filter_width.h"
#include "gram_set.h"
#include "opening_stages.h"
#include "two_way.h"

namespace seekra::vector {
namespace {

template <class V, bool IgnoreCase, std::size_t Most = kEightAnchors>
const std::uint8_t* filterScanForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                      const GramSet* sampleFrom = nullptr, FilterWidth* carried = nullptr,
                                      ComparisonBudget* shared = nullptr) noexcept;
template <class V, bool IgnoreCase, std::size_t Most = kEightAnchors>
const std::uint8_t* filterScanBackward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                       const GramSet* sampleFrom = nullptr, FilterWidth* carried = nullptr,
                                       ComparisonBudget* shared = nullptr) noexcept;

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE SEEKRA_CACHE_LINE_ALIGNED const std::uint8_t* sampledScanForward(
    const FindPattern& record, const GramSet& set, const std::uint8_t* text, std::size_t n,
    ComparisonBudget* shared = nullptr) noexcept;
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* sampledScanBackward(const FindPattern& record, const GramSet& set,
                                                            const std::uint8_t* text, std::size_t n,
                                                            ComparisonBudget* shared = nullptr) noexcept;

// The filter scan proper, over a region of at least one window. With
// sampleFrom, the filter hands the rest of the region to the group-set
// scan over that set the first time it widens past two anchors: for a pattern
// a little too short for the group-set scan to be the faster one on every
// text, but much the faster where two anchors are not enough. With carried,
// the filter starts at that width and leaves its own there: the group-set
// scan calls it stretch after stretch of one region. With shared, it charges
// the search's budget (comparison_budget.h) and passes it on; without, it
// begins the search's scan of the region and makes the budget.
//
// A filter that widens past eight anchors (kWidestFilter) hands the rest of
// the region to the same scan compiled for sixteen, with its width carried:
// the sixteen-anchor loops in this one cost the narrower loops registers
// (a loop bound kept on the stack), and Cyrillic text, which never widens
// that far, read slower forwards.
template <class V, bool IgnoreCase, std::size_t Most>
const std::uint8_t* filterScanForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                      const GramSet* sampleFrom, FilterWidth* carried,
                                      ComparisonBudget* shared) noexcept {
    using Mask = typename V::Mask;
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 1 && m <= n);
    const std::size_t windows = n - m + 1;
    if (windows < W) return shortRegionScan<V, IgnoreCase, Up>(record, text, n);
    // A stretch that the group-set scan filters (carried) is part of its
    // stage, not one of its own.
    if (Most != kEightAnchors) SEEKRA_TRACE(WideFilter, text);
    else if (carried == nullptr) SEEKRA_TRACE(Filter, text);
    const ScanView<IgnoreCase> view(record, record.forwardSkip, record.forwardSkipIC);
    const std::uint8_t* bytes = view.bytes;
    AnchorFilter<V, IgnoreCase, 2, Most> filter(text, record.plan.anchors[IgnoreCase]);
    AnchorSet learned;  // learnOnWidening's
    AnchorCounting counting = countingFor(record, sampleFrom != nullptr);
    const Verifier<V, IgnoreCase> verifier(text, n, bytes, record.plan, m);
    ComparisonBudget begun(m, text);
    ComparisonBudget budget = shared != nullptr ? shared->from<Up>(text) : begun;
    GivenBack givenBack(budget, shared != nullptr ? shared : &begun);

    // Verifies the candidates of one block, lowest first. Returns the match,
    // or sets next past the block (or further, where a mismatch moves it).
    const std::uint8_t* match = nullptr;
    std::size_t next = 0;  // the lowest window that may still match
    const bool covered = filter.coversPattern(m);
    const auto verify = [&](std::size_t block, Mask mask, FilterWidth& width) SEEKRA_INLINE_LAMBDA {
        next = block + W;
        if (covered) {
            // No comparisons to count and no move to make: the block's
            // candidates are all there are, and a failed one rules out
            // nothing else.
            if (mask == 0) return false;
            const Mask matches = coveredMatches(filter, verifier, block, mask, m);
            if (matches != 0) {
                match = text + block + V::lowest(matches);
                return true;
            }
            width.failed();
            if (width.voting()) {
                const std::size_t lowest = block + V::lowest(mask);
                const std::size_t missed = verifier.mismatchFromTop(lowest) - 1;
                if (agreesBelow<IgnoreCase>(text + lowest, bytes, missed, m)) width.nearMissAt(missed);
            }
            return false;
        }
        while (mask != 0) {
            const std::size_t window = block + V::lowest(mask);
            const std::size_t i = verifier.mismatchFromTop(window);
            if (i == 0) {
                match = text + window;
                return true;
            }
            width.failed();
            if (width.voting() && agreesBelow<IgnoreCase>(text + window, bytes, i - 1, m)) width.nearMissAt(i - 1);
            budget.spend(m - i + 1 + (width.anchors() == width.most() ? ComparisonBudget::kPerCandidate : 0));
            if (budget.handsOver(window)) {
                SEEKRA_ASSERT(window + m <= n);
                match = twoWayScanForward<IgnoreCase>(bytes, static_cast<std::uint32_t>(m), text + window,
                                                      static_cast<std::uint32_t>(n - window));
                return true;
            }
            // The portable scan's move of its text position, i + max(...) - m
            // as a move of the window's start: at least one byte.
            const std::uint8_t t = view.fold(text[window + i - 1]);
            const std::size_t moved = window + i + larger(view.skip[t], m - i + 1) - m;
            if (moved >= block + W) {
                next = moved;
                return moved >= windows;  // nothing left: match stays null
            }
            mask &= V::keepFrom(moved - block);
            while (width.widensFor<W>(mask, block)) {
                SEEKRA_TRACE(Widened, text + moved);
                mask &= filter.lanes(block, width.anchors());
            }
        }
        return false;
    };

    FilterWidth own(filter.mostAnchors(), record.plan.reviewBlocks);
    FilterWidth& width = carried != nullptr ? *carried : own;
    width.resume();
    const std::size_t lastBlock = windows - W;
    // Passes over blocks in fours while the filter finds nothing in them.
    // The fours are placed so that the first anchor's loads are aligned: a
    // load that crosses a cache line costs two, and every load of a vector's
    // width crosses one unless it is aligned. The block at next is looked at
    // first, unaligned, and the fours start at the aligned place inside it:
    // starting them below
    // next instead would look again at windows the scan has passed, among
    // them the candidate that failed last, and stop the skip at once.
    // Returns whether it stopped at a four with candidates, which then
    // starts at next.
    const auto skipAhead = [&](auto anchors) SEEKRA_INLINE_LAMBDA {
        constexpr std::size_t N = decltype(anchors)::value;
        // Too near the end for a four, or candidates at next: the blocks are
        // looked at one by one below.
        if (next + 4 * W > lastBlock || V::bits(filter.template lanes<N>(next)) != 0) return false;
        const std::size_t above = next + W;
        std::size_t at = above - (reinterpret_cast<std::uintptr_t>(text) + above + filter.offset(0)) % W;
        const std::size_t stop = width.template forwardSkipStop<W, N>(0, lastBlock);
        while (at + 3 * W <= stop) {
            if (!V::none(V::either(filter.template lanes<N>(at), filter.template lanes<N>(at + W)),
                         V::either(filter.template lanes<N>(at + 2 * W), filter.template lanes<N>(at + 3 * W)))) {
                next = at;
                return true;
            }
            at += 4 * W;
        }
        next = at;
        return false;
    };
    for (;;) {
        // The first block is looked at before any skipping, so that a match
        // near the start costs one block rather than four.
        const bool inFour = next != 0 && withWidth<Most>(width.anchors(), skipAhead);
        if (next >= windows) return nullptr;
        // Where the skip stopped at four blocks with candidates in one of
        // them, the first of them with candidates is chosen without a branch
        // for each, which the CPU could not foresee. Otherwise (candidates at
        // next, near the end, or no skip yet) the next match is most often in
        // the first block: block by block.
        std::size_t block;
        Mask mask;
        // With the eight vector registers of 32-bit x86, the four masks at
        // once spilled the needles in the skip loop and ran at a third of the
        // speed: there the block is found block by block.
        if (V::kRegisters >= 16 && inFour) {
            withWidth<Most>(width.anchors(), [&](auto anchors) {
                constexpr std::size_t N = decltype(anchors)::value;
                const Mask masks[4] = {V::bits(filter.template lanes<N>(next)),
                                       V::bits(filter.template lanes<N>(next + W)),
                                       V::bits(filter.template lanes<N>(next + 2 * W)),
                                       V::bits(filter.template lanes<N>(next + 3 * W))};
                const std::size_t first = firstOfFour(masks);
                block = next + first * W;
                mask = masks[first];
            });
        } else {
            for (std::size_t looked = 1;; ++looked) {
                block = next < lastBlock ? next : lastBlock;
                SEEKRA_ASSERT(block + W - 1 + m - 1 < n);  // the block's last window ends inside the region
                mask = filter.lanes(block, width.anchors()) & V::keepFrom(next - block);
                if (mask != 0 || block == lastBlock || looked == 4) break;
                next = block + W;
            }
        }
        if (verify(block, mask, width)) return match;
        if (block == lastBlock) return nullptr;
        if (const std::size_t missed = width.template adapt<W>(next); missed != FilterWidth::kNotWidened) {
            SEEKRA_TRACE(Widened, text + next);
            learnOnWidening<V, IgnoreCase>(filter, learned, counting, width, next, windows - next,
                                           record.plan.anchors[IgnoreCase], passedBelow(next), missed, bytes,
                                           text + next);
        }
        if constexpr (HasBitPlanes<V>::value) {
            if (bitPlanesPayForward<V, IgnoreCase>(record, width, next, n)) {
                SEEKRA_TRACE(BitPlanes, text + next);
                const PlaneResult planes = handOverToPlanesForward<V, IgnoreCase>(record, text, n, next, budget);
                budget = planes.budget;
                if (planes.outcome == PlaneOutcome::Finished) return planes.match;
                next = planes.position;
                if (planes.outcome == PlaneOutcome::StretchEnded) width.stepBack(next);
                else width.template planesLost<W>(next);
                continue;
            }
        }
        if (sampleFrom != nullptr && width.anchors() > 2) {
            SEEKRA_TRACE(HandOver, text + next);
            return sampledScanForward<V, IgnoreCase>(record, *sampleFrom, text + next, n - next,
                                                     givenBack.handOver());
        }
        if constexpr (Most < kWidestFilter<V, IgnoreCase>) {
            if (width.anchors() > Most && next < windows) {
                constexpr std::size_t kWidest = kWidestFilter<V, IgnoreCase>;
                SEEKRA_TRACE(HandOver, text + next);
                return filterScanForward<V, IgnoreCase, kWidest>(record, text + next, n - next, nullptr, &width,
                                                                 givenBack.handOver());
            }
        }
    }
}

// The filter scan proper over text[0..n-1], n at least m; past eight
// anchors, as forwards.
template <class V, bool IgnoreCase, std::size_t Most>
const std::uint8_t* filterScanBackward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                       const GramSet* sampleFrom, FilterWidth* carried,
                                       ComparisonBudget* shared) noexcept {
    using Mask = typename V::Mask;
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 1 && m <= n);
    const std::size_t windows = n - m + 1;
    if (windows < W) return shortRegionScan<V, IgnoreCase, Down>(record, text, n);
    if (Most != kEightAnchors) SEEKRA_TRACE(WideFilter, text + (windows - 1));
    else if (carried == nullptr) SEEKRA_TRACE(Filter, text + (windows - 1));
    const ScanView<IgnoreCase> view(record, record.backwardSkip, record.backwardSkipIC);
    const std::uint8_t* bytes = view.bytes;
    AnchorFilter<V, IgnoreCase, 2, Most> filter(text, record.plan.anchors[IgnoreCase]);
    AnchorSet learned;  // learnOnWidening's
    AnchorCounting counting = countingFor(record, sampleFrom != nullptr);
    const Verifier<V, IgnoreCase> verifier(text, n, bytes, record.plan, m);
    ComparisonBudget begun(m, text + (windows - 1));
    ComparisonBudget budget = shared != nullptr ? shared->from<Down>(text + (windows - 1)) : begun;
    GivenBack givenBack(budget, shared != nullptr ? shared : &begun);

    // Verifies the candidates of one block, highest first. Returns the match,
    // or sets limit to the block's start (or lower, where a mismatch moves it).
    const std::uint8_t* match = nullptr;
    std::size_t limit = windows;  // windows below limit may still match
    const bool covered = filter.coversPattern(m);
    const auto verify = [&](std::size_t block, Mask mask, FilterWidth& width) SEEKRA_INLINE_LAMBDA {
        limit = block;
        if (covered) {
            // No comparisons to count and no move to make: the block's
            // candidates are all there are, and a failed one rules out
            // nothing else.
            if (mask == 0) return false;
            const Mask matches = coveredMatches(filter, verifier, block, mask, m);
            if (matches != 0) {
                match = text + block + V::highest(matches);
                return true;
            }
            width.failed();
            if (width.voting()) {
                const std::size_t highest = block + V::highest(mask);
                const std::size_t missed = verifier.mismatchFromBottom(highest);
                if (agreesAbove<IgnoreCase>(text + highest, bytes, missed, m)) width.nearMissAt(missed);
            }
            return false;
        }
        while (mask != 0) {
            const std::size_t window = block + V::highest(mask);
            const std::size_t j = verifier.mismatchFromBottom(window);
            if (j == m) {
                match = text + window;
                return true;
            }
            width.failed();
            if (width.voting() && agreesAbove<IgnoreCase>(text + window, bytes, j, m)) width.nearMissAt(j);
            budget.spend(j + 1 + (width.anchors() == width.most() ? ComparisonBudget::kPerCandidate : 0));
            if (budget.handsOver(windows - 1 - window)) {
                SEEKRA_ASSERT(window + m <= n);
                match = twoWayScanBackward<IgnoreCase>(bytes, static_cast<std::uint32_t>(m), text + (window + m - 1),
                                                       static_cast<std::uint32_t>(window + m));
                return true;
            }
            const std::uint8_t t = view.fold(text[window + j]);
            const std::size_t shift = larger(view.skip[t], j + 1) - j;
            if (shift > window) {
                limit = 0;
                return true;  // nothing left: match stays null
            }
            const std::size_t moved = window - shift;  // the next window that may match
            if (moved < block) {
                limit = moved + 1;
                return false;
            }
            mask &= V::keepBelow(moved - block + 1);
            while (width.widensFor<W>(mask, windows - (block + W))) {
                SEEKRA_TRACE(Widened, text + moved);
                mask &= filter.lanes(block, width.anchors());
            }
        }
        return false;
    };

    FilterWidth own(filter.mostAnchors(), record.plan.reviewBlocks);
    FilterWidth& width = carried != nullptr ? *carried : own;
    width.resume();
    // Passes over blocks in fours while the filter finds nothing in them,
    // placed as forwards: the block below limit first, then fours whose top
    // lies at the aligned place inside it.
    const auto skipAhead = [&](auto anchors) SEEKRA_INLINE_LAMBDA {
        constexpr std::size_t N = decltype(anchors)::value;
        if (limit < 5 * W || V::bits(filter.template lanes<N>(limit - W)) != 0) return;
        const std::size_t below = limit - W;
        std::size_t at = below + (W - (reinterpret_cast<std::uintptr_t>(text) + below + filter.offset(0)) % W) % W;
        const std::size_t stop = width.template backwardSkipStop<W, N>(windows);
        while (at >= stop &&
               V::none(V::either(filter.template lanes<N>(at - W), filter.template lanes<N>(at - 2 * W)),
                       V::either(filter.template lanes<N>(at - 3 * W), filter.template lanes<N>(at - 4 * W)))) {
            at -= 4 * W;
        }
        limit = at;
    };
    for (;;) {
        // The first block is looked at before any skipping, so that a match
        // near the end costs one block rather than four.
        if (limit != windows) withWidth<Most>(width.anchors(), skipAhead);
        if (limit == 0) return nullptr;
        // Block by block from the top: finding the block from the four masks
        // at once, as forwards, made backward scans slower here (small
        // alphabets and counts).
        std::size_t block;
        Mask mask;
        for (std::size_t looked = 1;; ++looked) {
            block = limit > W ? limit - W : 0;
            SEEKRA_ASSERT(block + W - 1 + m - 1 < n);
            mask = filter.lanes(block, width.anchors()) & V::keepBelow(limit - block);
            if (mask != 0 || block == 0 || looked == 4) break;
            limit = block;
        }
        if (verify(block, mask, width)) return match;
        if (limit == 0) return nullptr;
        if (const std::size_t missed = width.template adapt<W>(windows - limit); missed != FilterWidth::kNotWidened) {
            SEEKRA_TRACE(Widened, text + (limit - 1));
            learnOnWidening<V, IgnoreCase>(filter, learned, counting, width, windows - limit, limit,
                                           record.plan.anchors[IgnoreCase], passedFrom(limit), missed, bytes,
                                           text + (limit - 1));
        }
        if constexpr (HasBitPlanes<V>::value) {
            if (bitPlanesPayBackward<V, IgnoreCase>(record, width, limit, n)) {
                SEEKRA_TRACE(BitPlanes, text + (limit - 1));
                const PlaneResult planes = handOverToPlanesBackward<V, IgnoreCase>(record, text, n, limit, budget);
                budget = planes.budget;
                if (planes.outcome == PlaneOutcome::Finished) return planes.match;
                limit = planes.position;
                if (planes.outcome == PlaneOutcome::StretchEnded) width.stepBack(windows - limit);
                else width.template planesLost<W>(windows - limit);
                continue;
            }
        }
        if (sampleFrom != nullptr && width.anchors() > 2) {
            SEEKRA_TRACE(HandOver, text + (limit - 1));
            return sampledScanBackward<V, IgnoreCase>(record, *sampleFrom, text, limit - 1 + m,
                                                      givenBack.handOver());
        }
        if constexpr (Most < kWidestFilter<V, IgnoreCase>) {
            if (width.anchors() > Most) {
                constexpr std::size_t kWidest = kWidestFilter<V, IgnoreCase>;
                SEEKRA_TRACE(HandOver, text + (limit - 1));
                return filterScanBackward<V, IgnoreCase, kWidest>(record, text, limit - 1 + m, nullptr, &width,
                                                                  givenBack.handOver());
            }
        }
    }
}

}  // namespace
}  // namespace seekra::vector
