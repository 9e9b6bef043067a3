// SPDX-License-Identifier: MIT
// The scan of a pattern that its anchors cover (two to four bytes): its
// first blocks one by one, then the rest of the region in stretches between
// counts of the anchors in the text. Internal linkage, as everything the
// vector paths build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "anchor_learning.h"
#include "filter_width.h"
#include "opening_stages.h"
#include "tuning.h"

namespace seekra::vector {
namespace {

// A pattern of up to four bytes has all its bytes as anchors, and is
// searched by its own scan (coveredScanForward, below), which finds a
// block's matches with all the anchors at once, with no compare waiting on
// another's outcome. Its first tuning::kCoveredFirstBlocks blocks are
// filtered one at a time: such patterns are the ones that match every few
// hundred bytes, and a search that resumes after a match most often ends
// there. The first tuning::kInlineCoveredBlocks are filtered where the
// search starts, with all the anchors at once, the rest out of line, whose
// code and registers would slow a search whose match is in the first block,
// with the pair first.
using tuning::kCoveredFirstBlocks;
using tuning::kInlineCoveredBlocks;

// How a stretch of a covered pattern's scan ended: at its match, at the end
// of the region (null), or where its anchors are to be counted (countAt).
struct CoveredStretch {
    static constexpr std::size_t kFinished = SIZE_MAX;
    const std::uint8_t* match;
    std::size_t countAt = kFinished;
};

// A stretch of a region for a covered pattern of at most four bytes, from
// window `next` on (backwards, below window `limit`), in the skip loop's
// aligned fours. The pair decides whether a four is passed over; a four it
// lets through is filtered again with all the anchors, which gives its
// matches, and a four without one is passed over too. Such patterns are the
// ones that match every few hundred bytes, with a pair that passes two or
// three windows a match ("that": "what", "hat"): leaving the skip loop for
// each of those, as a failed candidate of the filter scan, cost more than
// the search. Where fours without a match keep stopping the skip (random
// letters, one window in 625 through the pair), it widens as the filter
// scan's does, each such four counted as one failed candidate.
//
// Where it widens with a long stretch left and counting is due, it returns,
// for its anchors to be counted in the text as the filter scan counts them
// (rankAnchorsByText), and the scan goes on in another stretch, with the
// order that count gives (coveredScanForward, below). Its filter stays a
// constant of its loops, and it calls nothing: with the filter changed by a
// call inside them, its loops read it from memory, and a four-byte pattern
// of hex digits, which never counted, ran slower; with the call to count
// alone, which never ran, loops that kept the blocks they had loaded cost
// searches ignoring case as much.
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE CoveredStretch coveredStretchForward(const FindPattern& record, const AnchorSet& set,
                                                          FilterWidth& width, const AnchorCounting& counting,
                                                          const std::uint8_t* text, std::size_t n,
                                                          std::size_t next) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t windows = n - record.length + 1;
    SEEKRA_ASSERT(windows >= W && next <= windows);
    SEEKRA_ASSERT((coversPattern<V, IgnoreCase>(set, record.length)));
    SEEKRA_TRACE(CoveredStretch, text + next);
    const AnchorFilter<V, IgnoreCase, 4> filter(text, set);
    const std::size_t lastBlock = windows - W;
    if (next + 4 * W <= lastBlock) {
        // The block at next, unaligned, then the fours from the aligned place
        // inside it.
        const auto head = filter.matches(next);
        if (head != 0) return {text + next + V::lowest(head)};
        const std::size_t above = next + W;
        std::size_t at = above - (reinterpret_cast<std::uintptr_t>(text) + above + filter.offset(0)) % W;
        // Whether counting is due at `at`: the width's positions are the
        // region's windows.
        const auto adapt = [&]() SEEKRA_INLINE_LAMBDA {
            return width.template adapt<W>(at) != FilterWidth::kNotWidened && counting.due(at, windows - at);
        };
        // Passes over the fours the filter lets nothing through in; whether
        // it stopped at one it did.
        const auto skip = [&](auto anchors) SEEKRA_INLINE_LAMBDA {
            constexpr std::size_t N = decltype(anchors)::value;
            const std::size_t stop = width.template skipStop<W, N>(lastBlock);
            for (; at + 3 * W <= stop; at += 4 * W) {
                if (!V::none(V::either(filter.template lanes<N>(at), filter.template lanes<N>(at + W)),
                             V::either(filter.template lanes<N>(at + 2 * W), filter.template lanes<N>(at + 3 * W)))) {
                    return true;
                }
            }
            return false;
        };
        for (;;) {
            if (!withWidth<kEightAnchors>(width.anchors(), skip)) {
                if (at + 3 * W > lastBlock) break;
                if (adapt()) return {nullptr, at};  // stopped for a review
                continue;
            }
            const typename V::Mask masks[4] = {filter.matches(at), filter.matches(at + W),
                                               filter.matches(at + 2 * W), filter.matches(at + 3 * W)};
            const std::size_t first = firstOfFour(masks);
            if (masks[first] != 0) return {text + at + first * W + V::lowest(masks[first])};
            width.failed();
            at += 4 * W;
            if (adapt()) return {nullptr, at};
        }
        next = at;
    }
    // The last few blocks one by one, the last of them ending at the last
    // window; its lanes below next were looked at already.
    for (; next < windows; next += W) {
        const std::size_t block = next < lastBlock ? next : lastBlock;
        SEEKRA_ASSERT(block + W - 1 < windows);
        const auto mask = filter.matches(block) & V::keepFrom(next - block);
        if (mask != 0) return {text + block + V::lowest(mask)};
        next = block;
    }
    return {nullptr};
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE CoveredStretch coveredStretchBackward(const FindPattern& record, const AnchorSet& set,
                                                           FilterWidth& width, const AnchorCounting& counting,
                                                           const std::uint8_t* text, std::size_t n,
                                                           std::size_t limit) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t windows = n - record.length + 1;
    SEEKRA_ASSERT(limit <= windows);
    SEEKRA_ASSERT((coversPattern<V, IgnoreCase>(set, record.length)));
    SEEKRA_TRACE(CoveredStretch, text + (limit == 0 ? 0 : limit - 1));
    const AnchorFilter<V, IgnoreCase, 4> filter(text, set);
    if (limit >= 5 * W) {
        // The block below limit, unaligned, then the fours whose top lies at
        // the aligned place inside it.
        const std::size_t below = limit - W;
        const auto head = filter.matches(below);
        if (head != 0) return {text + below + V::highest(head)};
        std::size_t at = below + (W - (reinterpret_cast<std::uintptr_t>(text) + below + filter.offset(0)) % W) % W;
        // Whether counting is due at `at`: the width's positions are the
        // windows from the region's end down.
        const auto adapt = [&]() SEEKRA_INLINE_LAMBDA {
            return width.template adapt<W>(windows - at) != FilterWidth::kNotWidened && counting.due(windows - at, at);
        };
        const auto skip = [&](auto anchors) SEEKRA_INLINE_LAMBDA {
            constexpr std::size_t N = decltype(anchors)::value;
            const std::size_t stop = width.template backwardSkipStop<W, N>(windows);
            for (; at >= stop; at -= 4 * W) {
                if (!V::none(V::either(filter.template lanes<N>(at - W), filter.template lanes<N>(at - 2 * W)),
                             V::either(filter.template lanes<N>(at - 3 * W), filter.template lanes<N>(at - 4 * W)))) {
                    return true;
                }
            }
            return false;
        };
        for (;;) {
            if (!withWidth<kEightAnchors>(width.anchors(), skip)) {
                if (at < 4 * W) break;
                if (adapt()) return {nullptr, at};  // stopped for a review
                continue;
            }
            const typename V::Mask masks[4] = {filter.matches(at - W), filter.matches(at - 2 * W),
                                               filter.matches(at - 3 * W), filter.matches(at - 4 * W)};
            const std::size_t first = firstOfFour(masks);
            if (masks[first] != 0) return {text + at - (first + 1) * W + V::highest(masks[first])};
            width.failed();
            at -= 4 * W;
            if (adapt()) return {nullptr, at};
        }
        limit = at;
    }
    // The last few blocks one by one, the last of them starting at window 0;
    // its lanes from limit up were looked at already.
    while (limit != 0) {
        const std::size_t block = limit >= W ? limit - W : 0;
        const auto mask = filter.matches(block) & V::keepBelow(limit - block);
        if (mask != 0) return {text + block + V::highest(mask)};
        limit = block;
    }
    return {nullptr};
}

// The set a covered pattern's next stretch compares, after one that stopped
// for a count at `position`, having passed the windows `passed`: the text's
// order or the plan's where the count changed the anchors (the width then
// starting again from their pair), `set` otherwise.
template <class V, bool IgnoreCase>
const AnchorSet* setAfterCount(const FindPattern& record, const std::uint8_t* text, const AnchorSet* set,
                               AnchorSet& learned, AnchorCounting& counting, FilterWidth& width,
                               std::size_t position, PassedWindows passed,
                               [[maybe_unused]] const std::uint8_t* at) noexcept {
    const AnchorSet& planned = record.plan.anchors[IgnoreCase];
    if (!rankAnchorsByText<V, IgnoreCase>(text, learned, counting, position, planned, passed,
                                          bytesOf<IgnoreCase>(record))) {
        return set;
    }
    if (counting.ranked()) SEEKRA_TRACE(RankedByText, at);
    width.startOver(position);
    return counting.ranked() ? &learned : &planned;
}

// The rest of a region for a covered pattern (coveredStretchForward), in
// stretches between counts, each with one order of its anchors: the plan's,
// or the text's.
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* coveredScanForward(const FindPattern& record, const std::uint8_t* text,
                                                           std::size_t n, std::size_t next) noexcept {
    const AnchorSet& planned = record.plan.anchors[IgnoreCase];
    const std::size_t windows = n - record.length + 1;
    AnchorSet learned;
    AnchorCounting counting = countingFor(record, false);
    FilterWidth width(mostAnchorsOf<V, IgnoreCase>(planned), record.plan.reviewBlocks);
    for (const AnchorSet* set = &planned;;) {
        const CoveredStretch stretch =
            coveredStretchForward<V, IgnoreCase>(record, *set, width, counting, text, n, next);
        if (stretch.match != nullptr || stretch.countAt == CoveredStretch::kFinished) return stretch.match;
        SEEKRA_TRACE(HandOver, text + stretch.countAt);
        next = stretch.countAt;
        set = setAfterCount<V, IgnoreCase>(record, text, set, learned, counting, width, next,
                                           passedWindows<Up>(next, windows), text + next);
    }
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* coveredScanBackward(const FindPattern& record, const std::uint8_t* text,
                                                            std::size_t n, std::size_t limit) noexcept {
    const AnchorSet& planned = record.plan.anchors[IgnoreCase];
    const std::size_t windows = n - record.length + 1;
    AnchorSet learned;
    AnchorCounting counting = countingFor(record, false);
    FilterWidth width(mostAnchorsOf<V, IgnoreCase>(planned), record.plan.reviewBlocks);
    for (const AnchorSet* set = &planned;;) {
        const CoveredStretch stretch =
            coveredStretchBackward<V, IgnoreCase>(record, *set, width, counting, text, n, limit);
        if (stretch.match != nullptr || stretch.countAt == CoveredStretch::kFinished) return stretch.match;
        SEEKRA_TRACE(HandOver, text + (stretch.countAt - 1));
        limit = stretch.countAt;
        set = setAfterCount<V, IgnoreCase>(record, text, set, learned, counting, width, windows - limit,
                                           passedWindows<Down>(windows - limit, windows), text + (limit - 1));
    }
}

// A covered pattern's matches in one of its first blocks past the inline
// ones: the pair first, and all the anchors only where the pair lets a window
// through. A search that gets this far is in a stretch without matches,
// where the pair spares the other compares; in the inline blocks, where a
// frequent pattern's count ends ("the" in English), a pair that passes in
// most of them would cost a mispredicted branch a call.
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE typename V::Mask firstBlockMatches(const AnchorFilter<V, IgnoreCase>& filter,
                                                        std::size_t block) noexcept {
    const typename V::Mask pair = V::bits(filter.template lanes<2>(block));
    return pair == 0 ? pair : filter.matches(block);
}

// A short covered pattern's first blocks after those the search starts with,
// one by one, then the rest of the region. They are kept apart from the scan
// of the rest, whose setup (four anchors' needles, registers saved, a frame
// for its fours) made a search that ends in them slower.
template <class V, bool IgnoreCase, class D>
SEEKRA_NEVER_INLINE const std::uint8_t* coveredBlocks(const FindPattern& record, const std::uint8_t* text,
                                                      std::size_t n) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t windows = n - record.length + 1;
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const std::size_t blocks = smaller(kCoveredFirstBlocks, windows / W);
    for (std::size_t k = kInlineCoveredBlocks; k < blocks; ++k) {
        const std::size_t block = D::template block<W>(k, windows);
        const auto matches = firstBlockMatches(filter, block);
        if (matches != 0) return text + block + D::template nearest<V>(matches);
    }
    if constexpr (D::kBackward) {
        return coveredScanBackward<V, IgnoreCase>(record, text, n, windows - blocks * W);
    } else {
        return coveredScanForward<V, IgnoreCase>(record, text, n, blocks * W);
    }
}

// A short covered pattern's first blocks, where the search starts, then the
// rest of the region out of line; a region of fewer than kInlineCoveredBlocks
// blocks ends with its last block (backwards, its first), which overlaps the
// one before: the narrower path's scan of what is left cost more than the
// blocks before it.
template <class V, bool IgnoreCase, class D>
SEEKRA_ALWAYS_INLINE const std::uint8_t* coveredFirstBlocks(const FindPattern& record, const std::uint8_t* text,
                                                            std::size_t n) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    const std::size_t windows = n - m + 1;
    SEEKRA_TRACE(CoveredBlocks, D::traced(text, n, m));
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const std::size_t blocks = smaller(kInlineCoveredBlocks, windows / W);
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t block = D::template block<W>(k, windows);
        const auto matches = filter.matches(block);
        if (matches != 0) return text + block + D::template nearest<V>(matches);
    }
    if (blocks == kInlineCoveredBlocks) return coveredBlocks<V, IgnoreCase, D>(record, text, n);
    const std::size_t passed = blocks * W;
    if (passed == windows) return nullptr;
    if constexpr (D::kBackward) {
        const auto matches = filter.matches(0) & V::keepBelow(windows - passed);
        return matches == 0 ? nullptr : text + V::highest(matches);
    } else {
        const std::size_t last = windows - W;
        const auto matches = filter.matches(last) & V::keepFrom(passed - last);
        return matches == 0 ? nullptr : text + last + V::lowest(matches);
    }
}

}  // namespace
}  // namespace seekra::vector
