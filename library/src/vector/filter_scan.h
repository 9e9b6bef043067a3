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

template <class V, bool IgnoreCase, class D, std::size_t Most = kEightAnchors>
const std::uint8_t* filterScan(const FindPattern& record, const std::uint8_t* text, std::size_t n,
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

// The filter scan in each direction.
template <class V, bool IgnoreCase, std::size_t Most = kEightAnchors>
SEEKRA_ALWAYS_INLINE const std::uint8_t* filterScanForward(const FindPattern& record, const std::uint8_t* text,
                                                           std::size_t n, const GramSet* sampleFrom = nullptr,
                                                           FilterWidth* carried = nullptr,
                                                           ComparisonBudget* shared = nullptr) noexcept {
    return filterScan<V, IgnoreCase, Up, Most>(record, text, n, sampleFrom, carried, shared);
}
template <class V, bool IgnoreCase, std::size_t Most = kEightAnchors>
SEEKRA_ALWAYS_INLINE const std::uint8_t* filterScanBackward(const FindPattern& record, const std::uint8_t* text,
                                                            std::size_t n, const GramSet* sampleFrom = nullptr,
                                                            FilterWidth* carried = nullptr,
                                                            ComparisonBudget* shared = nullptr) noexcept {
    return filterScan<V, IgnoreCase, Down, Most>(record, text, n, sampleFrom, carried, shared);
}

// The stages the filter hands a region over to, in D's order. Their
// positions count windows from the region's first byte in both directions
// (D::boundary of the filter's).
template <class V, bool IgnoreCase, class D>
SEEKRA_ALWAYS_INLINE const std::uint8_t* sampledScanIn(const FindPattern& record, const GramSet& set,
                                                       const std::uint8_t* text, std::size_t n,
                                                       ComparisonBudget* shared) noexcept {
    if constexpr (D::kBackward) return sampledScanBackward<V, IgnoreCase>(record, set, text, n, shared);
    else return sampledScanForward<V, IgnoreCase>(record, set, text, n, shared);
}
template <class V, bool IgnoreCase, class D>
SEEKRA_ALWAYS_INLINE bool bitPlanesPay(const FindPattern& record, const FilterWidth& width, std::size_t boundary,
                                       std::size_t n) noexcept {
    if constexpr (D::kBackward) return bitPlanesPayBackward<V, IgnoreCase>(record, width, boundary, n);
    else return bitPlanesPayForward<V, IgnoreCase>(record, width, boundary, n);
}
template <class V, bool IgnoreCase, class D>
SEEKRA_ALWAYS_INLINE PlaneResult handOverToPlanes(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                                  std::size_t boundary, ComparisonBudget budget) noexcept {
    if constexpr (D::kBackward) return handOverToPlanesBackward<V, IgnoreCase>(record, text, n, boundary, budget);
    else return handOverToPlanesForward<V, IgnoreCase>(record, text, n, boundary, budget);
}

// Passes over blocks in fours, `passed` windows into the region, while the
// filter of N anchors finds nothing in them. The fours are placed so that
// the first anchor's loads are aligned: a load that crosses a cache line
// costs two, and every load of a vector's width crosses one unless it is
// aligned. The block at `passed` is looked at first, unaligned, and the
// fours start at the aligned place inside it: starting them before it
// instead would look again at windows the scan has passed, among them the
// candidate that failed last, and stop the skip at once. Returns whether it
// stopped at a four with candidates, which then starts at `passed`.
template <std::size_t N, class V, bool IgnoreCase, class D, std::size_t Most>
SEEKRA_ALWAYS_INLINE bool skipQuietFours(const AnchorFilter<V, IgnoreCase, 2, Most>& filter, const FilterWidth& width,
                                         std::size_t windows, std::size_t& passed) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t lastBlock = windows - W;  // in windows passed, both ways
    const auto quiet = [&](std::size_t at) SEEKRA_INLINE_LAMBDA {
        return V::bits(filter.template lanes<N>(D::template blockAt<W>(at, windows))) == 0;
    };
    // Too near the end for a four, or candidates at passed: the blocks are
    // looked at one by one.
    if (passed + 4 * W > lastBlock || !quiet(passed)) return false;
    const std::size_t ahead = passed + W;
    std::size_t at =
        ahead - D::template pastAligned<W>(filter.text() + D::boundary(ahead, windows) + filter.offset(0));
    const std::size_t stop = width.template skipStop<W, N>(lastBlock);
    // Over the region's windows, not those passed: backwards, the loop then
    // steps one pointer down, as a loop written for that order would.
    const auto lanes = [&](std::size_t edge, std::size_t k) SEEKRA_INLINE_LAMBDA {
        return filter.template lanes<N>(D::template nthAhead<W>(edge, k));
    };
    std::size_t edge = D::boundary(at, windows);
    while (D::template fourWithin<W>(edge, stop, windows)) {
        // A four with candidates is the exception: told so, the compiler
        // keeps the loop one straight run, which otherwise moved with code
        // elsewhere in the scan and ran slower.
        if (__builtin_expect(
                !V::none(V::either(lanes(edge, 0), lanes(edge, 1)), V::either(lanes(edge, 2), lanes(edge, 3))), 0)) {
            passed = D::boundary(edge, windows);
            return true;
        }
        edge = D::advanced(edge, 4 * W);
    }
    passed = D::boundary(edge, windows);
    return false;
}

// The block with candidates the filter looks at next, `passed` windows into
// the region: `from` the windows passed at its start, `block` its lowest
// window, `mask` its candidates ahead of `passed`, or the fourth block's
// (or the last one's) with none. Verifying it moves `passed`.
template <class Mask>
struct CandidateBlock {
    std::size_t from;
    std::size_t block;
    Mask mask;
};

// Where the skip stopped at four blocks with candidates in one of them, the
// first of them with candidates is chosen without a branch for each, which
// the CPU could not foresee (D::kFirstOfFour says where that pays).
// Otherwise (candidates at passed, near the end, or no skip yet) the next
// match is most often in the first block: block by block.
template <class V, bool IgnoreCase, class D, std::size_t Most>
SEEKRA_ALWAYS_INLINE CandidateBlock<typename V::Mask> nextCandidates(
    const AnchorFilter<V, IgnoreCase, 2, Most>& filter, const FilterWidth& width, std::size_t windows,
    std::size_t passed, bool inFour) noexcept {
    constexpr std::size_t W = V::kWidth;
    using Mask = typename V::Mask;
    // With the eight vector registers of 32-bit x86, the four masks at
    // once spilled the needles in the skip loop and ran at a third of the
    // speed: there the block is found block by block.
    if (V::kRegisters >= 16 && D::kFirstOfFour && inFour) {
        return withWidth<Most>(width.anchors(), [&](auto anchors) {
            constexpr std::size_t N = decltype(anchors)::value;
            const auto bits = [&](std::size_t from) SEEKRA_INLINE_LAMBDA {
                return V::bits(filter.template lanes<N>(D::template blockAt<W>(from, windows)));
            };
            const Mask masks[4] = {bits(passed), bits(passed + W), bits(passed + 2 * W), bits(passed + 3 * W)};
            const std::size_t first = firstOfFour(masks);
            const std::size_t from = passed + first * W;
            return CandidateBlock<Mask>{from, D::template blockAt<W>(from, windows), masks[first]};
        });
    }
    // Over the region's windows, not those passed: backwards, the loop's
    // bounds and offsets then stay in registers.
    const std::size_t lastBlock = D::template blockAt<W>(windows - W, windows);
    for (std::size_t looked = 1, edge = D::boundary(passed, windows);; ++looked) {
        const std::size_t block = D::template blockAhead<W>(edge, windows);
        const std::size_t first = D::window(D::boundary(edge, windows), windows);  // the first window ahead
        const Mask mask = filter.lanes(block, width.anchors()) & D::template onward<V>(first - block);
        const std::size_t from = D::template blockAt<W>(block, windows);
        if (mask != 0 || block == lastBlock || looked == 4) return {from, block, mask};
        edge = D::boundary(from + W, windows);
    }
}

// The filter scan proper, over a region of at least one window, in D's
// order. With sampleFrom, the filter hands the rest of the region to the
// group-set scan over that set the first time it widens past two anchors:
// for a pattern a little too short for the group-set scan to be the faster
// one on every text, but much the faster where two anchors are not enough.
// With carried, the filter starts at that width and leaves its own there:
// the group-set scan calls it stretch after stretch of one region. With
// shared, it charges the search's budget (comparison_budget.h) and passes
// it on; without, it begins the search's scan of the region and makes the
// budget.
//
// A filter that widens past eight anchors (kWidestFilter) hands the rest of
// the region to the same scan compiled for sixteen, with its width carried:
// the sixteen-anchor loops in this one cost the narrower loops registers
// (a loop bound kept on the stack), and Cyrillic text, which never widens
// that far, read slower forwards.
//
// Its position, `passed`, counts the windows it has passed (block_order.h):
// the first window that may still match is D::window(passed).
template <class V, bool IgnoreCase, class D, std::size_t Most>
const std::uint8_t* filterScan(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                               const GramSet* sampleFrom, FilterWidth* carried, ComparisonBudget* shared) noexcept {
    using Mask = typename V::Mask;
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 1 && m <= n);
    const std::size_t windows = n - m + 1;
    if (windows < W) return shortRegionScan<V, IgnoreCase, D>(record, text, n);
    // A stretch that the group-set scan filters (carried) is part of its
    // stage, not one of its own.
    if (Most != kEightAnchors) SEEKRA_TRACE(WideFilter, D::traced(text, n, m));
    else if (carried == nullptr) SEEKRA_TRACE(Filter, D::traced(text, n, m));
    const ScanView<IgnoreCase> view(record, D::Direction::exactSkip(record), D::Direction::foldedSkip(record));
    const std::uint8_t* bytes = view.bytes;
    AnchorFilter<V, IgnoreCase, 2, Most> filter(text, record.plan.anchors[IgnoreCase]);
    AnchorSet learned;  // learnOnWidening's
    AnchorCounting counting = countingFor(record, sampleFrom != nullptr);
    const Verifier<V, IgnoreCase> verifier(text, n, bytes, record.plan, m);
    ComparisonBudget begun(m, D::traced(text, n, m));
    ComparisonBudget budget = shared != nullptr ? shared->from<D>(D::traced(text, n, m)) : begun;
    GivenBack givenBack(budget, shared != nullptr ? shared : &begun);

    // Verifies the candidates of one block, `from` windows in, nearest
    // first. Returns the match, or sets passed past the block (or further,
    // where a mismatch moves it).
    const std::uint8_t* match = nullptr;
    std::size_t passed = 0;
    const bool covered = filter.coversPattern(m);
    const auto verify = [&](std::size_t from, std::size_t block, Mask mask, FilterWidth& width) SEEKRA_INLINE_LAMBDA {
        passed = from + W;
        if (covered) {
            // No comparisons to count and no move to make: the block's
            // candidates are all there are, and a failed one rules out
            // nothing else.
            if (mask == 0) return false;
            const Mask matches = coveredMatches(filter, verifier, block, mask, m);
            if (matches != 0) {
                match = text + block + D::template nearest<V>(matches);
                return true;
            }
            width.failed();
            if (width.voting()) {
                const std::size_t window = block + D::template nearest<V>(mask);
                const std::size_t missed = D::differsAt(D::mismatch(verifier, window));
                if (agreesBeyond<D, IgnoreCase>(text + window, bytes, missed, m)) width.nearMissAt(missed);
            }
            return false;
        }
        while (mask != 0) {
            const std::size_t window = block + D::template nearest<V>(mask);
            const std::size_t mismatch = D::mismatch(verifier, window);
            if (D::matched(mismatch, m)) {
                match = text + window;
                return true;
            }
            const std::size_t missed = D::differsAt(mismatch);
            const std::size_t compared = D::compared(missed, m);
            width.failed();
            if (width.voting() && agreesBeyond<D, IgnoreCase>(text + window, bytes, missed, m)) {
                width.nearMissAt(missed);
            }
            budget.spend(compared + (width.anchors() == width.most() ? ComparisonBudget::kPerCandidate : 0));
            const std::size_t at = D::window(window, windows);  // windows passed before it
            if (budget.handsOver(at)) {
                SEEKRA_ASSERT(window + m <= n);
                match = D::template twoWayFrom<IgnoreCase>(bytes, m, text, n, window);
                return true;
            }
            // The portable scan's move of its text position, as a move of
            // the window: at least one.
            const std::uint8_t t = view.fold(text[window + missed]);
            const std::size_t moved = at + larger(view.skip[t], compared) + 1 - compared;
            if (moved >= from + W) {
                passed = moved;
                return moved >= windows;  // nothing left: match stays null
            }
            mask &= D::template onward<V>(D::window(moved, windows) - block);
            while (width.widensFor<W>(mask, from)) {
                SEEKRA_TRACE(Widened, text + D::window(moved, windows));
                mask &= filter.lanes(block, width.anchors());
            }
        }
        return false;
    };

    FilterWidth own(filter.mostAnchors(), record.plan.reviewBlocks);
    FilterWidth& width = carried != nullptr ? *carried : own;
    width.resume();
    for (;;) {
        // The first block is looked at before any skipping, so that a match
        // near the start costs one block rather than four.
        const auto skip = [&](auto anchors) SEEKRA_INLINE_LAMBDA {
            return skipQuietFours<decltype(anchors)::value, V, IgnoreCase, D, Most>(filter, width, windows, passed);
        };
        const bool inFour = passed != 0 && withWidth<Most>(width.anchors(), skip);
        if (passed >= windows) return nullptr;
        const CandidateBlock<Mask> next = nextCandidates<V, IgnoreCase, D, Most>(filter, width, windows, passed, inFour);
        SEEKRA_ASSERT(next.block + W - 1 + m - 1 < n);  // the block's last window ends inside the region
        if (verify(next.from, next.block, next.mask, width)) return match;
        if (passed >= windows) return nullptr;
        const std::uint8_t* const at = text + D::window(passed, windows);
        if (const std::size_t missed = width.template adapt<W>(passed); missed != FilterWidth::kNotWidened) {
            SEEKRA_TRACE(Widened, at);
            learnOnWidening<V, IgnoreCase, D>(filter, learned, counting, width, passed, windows,
                                              record.plan.anchors[IgnoreCase], missed, bytes, at);
        }
        if constexpr (HasBitPlanes<V>::value) {
            if (bitPlanesPay<V, IgnoreCase, D>(record, width, D::boundary(passed, windows), n)) {
                SEEKRA_TRACE(BitPlanes, at);
                const PlaneResult planes =
                    handOverToPlanes<V, IgnoreCase, D>(record, text, n, D::boundary(passed, windows), budget);
                budget = planes.budget;
                if (planes.outcome == PlaneOutcome::Finished) return planes.match;
                passed = D::boundary(planes.position, windows);
                if (planes.outcome == PlaneOutcome::StretchEnded) width.stepBack(passed);
                else width.template planesLost<W>(passed);
                continue;
            }
        }
        if (sampleFrom != nullptr && width.anchors() > 2) {
            SEEKRA_TRACE(HandOver, at);
            return sampledScanIn<V, IgnoreCase, D>(record, *sampleFrom, D::rest(text, passed), n - passed,
                                                   givenBack.handOver());
        }
        if constexpr (Most < kWidestFilter<V, IgnoreCase>) {
            if (width.anchors() > Most) {
                constexpr std::size_t kWidest = kWidestFilter<V, IgnoreCase>;
                SEEKRA_TRACE(HandOver, at);
                return filterScan<V, IgnoreCase, D, kWidest>(record, D::rest(text, passed), n - passed, nullptr,
                                                             &width, givenBack.handOver());
            }
        }
    }
}

}  // namespace
}  // namespace seekra::vector
