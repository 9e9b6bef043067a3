// SPDX-License-Identifier: MIT
// The vector scans, written once over a vector trait V and built once in each
// instruction set's own file (x86/ for SSE2, AVX2 and AVX-512BW, arm64/ for
// NEON). Nothing here names an instruction set.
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
// place instead, with loads that read only the region's bytes.
//
// The trait V provides:
//   kWidth, kMaskedLoads      lanes a block; whether the *Within forms exist
//   kRegisters                vector registers the build has
//   Mask                      an integer with a group of bits per lane;
//                             lowest/highest map a set bit back to its lane,
//                             keepFrom(k)/keepBelow(k) (0 <= k <= kWidth)
//                             keep lanes >= k / < k
//   Lanes, bits(Lanes)        a compare's result, and it as a Mask
//   Needle, needle(v, caseBit) a broadcast anchor byte and its case bit
//   equal<IC>(at, needle)     lanes where (at[k] | caseBit) == v, IC only
//                             setting the bit
//   both, either, none(a, b)  and, or, and whether a | b has no lane set
//   differ<IC>(text, bytes)   Mask of lanes where text[k], folded for IC,
//                             differs from bytes[k]
//   equalWithin, differWithin the same, reading only the lanes in a Mask
//   ShortRegions              with them: the trait that filters a region of
//                             fewer windows than its own width, V itself or a
//                             narrower one with masked loads
//   Entries, kEntriesPerStore, entries(v), store(at, e)
//                             filling the skip tables
//   Narrower                  the trait (or PortableScan) for short regions
//
// This header is included only by the files of the vector paths, which build
// with their own instruction-set flags; everything here has internal linkage
// so that none of it can be shared with code that runs on any CPU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "anchor_filter.h"
#include "anchor_learning.h"
#include "bit_plane_scan.h"
#include "byte_scan.h"
#include "comparison_budget.h"
#include "filter_width.h"
#include "find_pattern.h"
#include "gram_set.h"
#include "inlining.h"
#include "invariant.h"
#include "portable_scan.h"
#include "qgram_table.h"
#include "scan_path.h"
#include "scan_view.h"
#include "sizes.h"
#include "two_way.h"
#include "unplanned_scan.h"
#include "verifier.h"

namespace seekra::vector {
namespace {

template <class V>
const std::uint8_t* scanForwardOn(const FindPattern& record, const std::uint8_t* text, std::uint32_t count,
                                  bool ignoreCase) noexcept;
template <class V>
const std::uint8_t* scanBackwardOn(const FindPattern& record, const std::uint8_t* end, std::uint32_t count,
                                   bool ignoreCase) noexcept;

// A region with fewer windows than a block, on a trait with masked loads: the
// candidates among `candidates` that agree at anchors first to last - 1,
// reading only the region's bytes.
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE typename V::Mask shortRegionCandidates(const AnchorFilter<V, IgnoreCase>& filter, typename V::Mask candidates,
                                       std::size_t first, std::size_t last, std::size_t windows,
                                       [[maybe_unused]] std::size_t n) noexcept {
    const typename V::Mask live = V::keepBelow(windows);
    for (std::size_t k = first; k < last && candidates != 0; ++k) {
        SEEKRA_ASSERT(filter.offset(k) + windows <= n);
        candidates &= V::template equalWithin<IgnoreCase>(filter.text() + filter.offset(k), filter.needle(k), live);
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

// The lowest (forwards) or highest (backwards) candidate window of one block
// that matches, each verified in one compare (a few for a long pattern), or
// null. There is at most a block of them, so the work is bounded without a
// comparison budget.
template <class V, bool IgnoreCase>
const std::uint8_t* lowestMatchIn(const Verifier<V, IgnoreCase>& verifier, const std::uint8_t* text,
                                  std::size_t block, typename V::Mask candidates) noexcept {
    for (; candidates != 0; candidates &= V::keepFrom(V::lowest(candidates) + 1)) {
        const std::size_t window = block + V::lowest(candidates);
        if (verifier.mismatchFromTop(window) == 0) return text + window;
    }
    return nullptr;
}

template <class V, bool IgnoreCase>
const std::uint8_t* highestMatchIn(const Verifier<V, IgnoreCase>& verifier, const std::uint8_t* text,
                                   std::size_t block, typename V::Mask candidates, std::size_t m) noexcept {
    for (; candidates != 0; candidates &= V::keepBelow(V::highest(candidates))) {
        const std::size_t window = block + V::highest(candidates);
        if (verifier.mismatchFromBottom(window) == m) return text + window;
    }
    return nullptr;
}

// A region with fewer windows than a block. With masked loads: one filter over
// all its windows, and its candidates verified, with none of a long scan's
// state set up, which for such a region would cost more than the scan.
// Without them: the narrower path, in the same call.
template <class V, bool IgnoreCase>
const std::uint8_t* shortRegionScanForward(const FindPattern& record, const std::uint8_t* text,
                                           std::size_t n) noexcept {
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 1 && m <= n && n - m + 1 < V::kWidth);
    if constexpr (V::kMaskedLoads) {
        using S = typename V::ShortRegions;
        if constexpr (!std::is_same_v<S, V>) {
            if (n - m + 1 < S::kWidth) return shortRegionScanForward<S, IgnoreCase>(record, text, n);
        }
        const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
        bool matched;
        const typename V::Mask candidates = shortRegionSurvivors(filter, m, n, matched);
        if (matched) return candidates == 0 ? nullptr : text + V::lowest(candidates);
        const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
        return lowestMatchIn(verifier, text, 0, candidates);
    } else {
        return scanForwardOn<typename V::Narrower>(record, text, static_cast<std::uint32_t>(n), IgnoreCase);
    }
}

template <class V, bool IgnoreCase>
const std::uint8_t* shortRegionScanBackward(const FindPattern& record, const std::uint8_t* text,
                                            std::size_t n) noexcept {
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 1 && m <= n && n - m + 1 < V::kWidth);
    if constexpr (V::kMaskedLoads) {
        using S = typename V::ShortRegions;
        if constexpr (!std::is_same_v<S, V>) {
            if (n - m + 1 < S::kWidth) return shortRegionScanBackward<S, IgnoreCase>(record, text, n);
        }
        const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
        bool matched;
        const typename V::Mask candidates = shortRegionSurvivors(filter, m, n, matched);
        if (matched) return candidates == 0 ? nullptr : text + V::highest(candidates);
        const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
        return highestMatchIn(verifier, text, 0, candidates, m);
    } else {
        return scanBackwardOn<typename V::Narrower>(record, text + (n - 1), static_cast<std::uint32_t>(n),
                                                    IgnoreCase);
    }
}

// The first block of a longer region (the last one backwards), with the
// two-anchor filter and before any of the long scan's state is set up: a
// search that resumes after a match (counting, listing) often finds the next
// one there, and setting up the long scan costs more than filtering a block.
//
// A pattern of up to four bytes has all its bytes as anchors, and is
// searched by its own scan (coveredScanForward, below), which finds a
// block's matches with all the anchors at once, with no compare waiting on
// another's outcome ("you" at the start of English text: 8 ns a search
// rather than 10). Its first kCoveredFirstBlocks blocks are filtered one at a
// time: such patterns are the ones that match every few hundred bytes, and a
// search that resumes after a match most often ends there. Eight rather than
// four: the first "the" of English subtitles, 442 bytes in, was found in
// 1.3-1.5 times the time through the scan's fours, and counting "you" and
// "the" 3% slower; an absent three-byte pattern over 1-2 KiB is 12-14%
// slower for them. The first kInlineCoveredBlocks are filtered where the
// search starts, the rest out of line: the code and registers they need
// there made a search whose match is in the first block 6-12% slower.
constexpr std::size_t kCoveredFirstBlocks = 8;
constexpr std::size_t kInlineCoveredBlocks = 4;

// The first block, for a pattern not covered as above; null leaves the
// region from its second block on (backwards, below its last block) to the
// long scan.
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE const std::uint8_t* firstBlockForward(const FindPattern& record, const std::uint8_t* text,
                                                           std::size_t n) noexcept {
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 2 && n - m + 1 >= V::kWidth);
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const auto candidates = V::bits(filter.template lanes<2>(0));
    if (candidates == 0) return nullptr;
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    if (filter.coversPattern(m)) {
        const auto matches = coveredMatches(filter, verifier, 0, candidates, m);
        return matches == 0 ? nullptr : text + V::lowest(matches);
    }
    return lowestMatchIn(verifier, text, 0, candidates);
}

template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE const std::uint8_t* lastBlockBackward(const FindPattern& record, const std::uint8_t* text,
                                                           std::size_t n) noexcept {
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 2 && n - m + 1 >= V::kWidth);
    const std::size_t block = n - m + 1 - V::kWidth;
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const auto candidates = V::bits(filter.template lanes<2>(block));
    if (candidates == 0) return nullptr;
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    if (filter.coversPattern(m)) {
        const auto matches = coveredMatches(filter, verifier, block, candidates, m);
        return matches == 0 ? nullptr : text + block + V::highest(matches);
    }
    return highestMatchIn(verifier, text, block, candidates, m);
}

template <class V, bool IgnoreCase, std::size_t Most = kEightAnchors>
const std::uint8_t* filterScanForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                      const GramSet* sampleFrom = nullptr, FilterWidth* carried = nullptr) noexcept;
template <class V, bool IgnoreCase, std::size_t Most = kEightAnchors>
const std::uint8_t* filterScanBackward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                       const GramSet* sampleFrom = nullptr, FilterWidth* carried = nullptr) noexcept;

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
// of hex digits, which never counted, ran 14-18% slower; with the call to
// count alone, which never ran, loops that kept the blocks they had loaded
// cost searches ignoring case up to 10%.
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE CoveredStretch coveredStretchForward(const FindPattern& record, const AnchorSet& set,
                                                          FilterWidth& width, const AnchorCounting& counting,
                                                          const std::uint8_t* text, std::size_t n,
                                                          std::size_t next) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t windows = n - record.length + 1;
    SEEKRA_ASSERT(windows >= W && next <= windows);
    SEEKRA_ASSERT((coversPattern<V, IgnoreCase>(set, record.length)));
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
            const std::size_t stop = width.template forwardSkipStop<W, N>(0, lastBlock);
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
                               std::size_t position, PassedWindows passed) noexcept {
    const AnchorSet& planned = record.plan.anchors[IgnoreCase];
    if (!rankAnchorsByText<V, IgnoreCase>(text, learned, counting, position, planned, passed,
                                          bytesOf<IgnoreCase>(record))) {
        return set;
    }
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
    AnchorSet learned;
    AnchorCounting counting = countingFor(record, false);
    FilterWidth width(mostAnchorsOf<V, IgnoreCase>(planned), record.plan.reviewBlocks);
    for (const AnchorSet* set = &planned;;) {
        const CoveredStretch stretch =
            coveredStretchForward<V, IgnoreCase>(record, *set, width, counting, text, n, next);
        if (stretch.match != nullptr || stretch.countAt == CoveredStretch::kFinished) return stretch.match;
        next = stretch.countAt;
        set = setAfterCount<V, IgnoreCase>(record, text, set, learned, counting, width, next, passedBelow(next));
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
        limit = stretch.countAt;
        set = setAfterCount<V, IgnoreCase>(record, text, set, learned, counting, width, windows - limit,
                                           passedFrom(limit));
    }
}

// A short covered pattern's first blocks after those the search starts with,
// one by one, then the rest of the region. They are kept apart from the scan
// of the rest, whose setup (four anchors' needles, registers saved, a frame
// for its fours) made a search that ends in them 10-15% slower.
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* coveredBlocksForward(const FindPattern& record, const std::uint8_t* text,
                                                             std::size_t n) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t windows = n - record.length + 1;
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const std::size_t blocks = smaller(kCoveredFirstBlocks, windows / W);
    for (std::size_t k = kInlineCoveredBlocks; k < blocks; ++k) {
        const auto matches = filter.matches(k * W);
        if (matches != 0) return text + k * W + V::lowest(matches);
    }
    return coveredScanForward<V, IgnoreCase>(record, text, n, blocks * W);
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* coveredBlocksBackward(const FindPattern& record, const std::uint8_t* text,
                                                              std::size_t n) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t windows = n - record.length + 1;
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const std::size_t blocks = smaller(kCoveredFirstBlocks, windows / W);
    for (std::size_t k = kInlineCoveredBlocks; k < blocks; ++k) {
        const auto matches = filter.matches(windows - (k + 1) * W);
        if (matches != 0) return text + windows - (k + 1) * W + V::highest(matches);
    }
    return coveredScanBackward<V, IgnoreCase>(record, text, n, windows - blocks * W);
}

// A short covered pattern's first blocks, where the search starts, then the
// rest of the region out of line; fewer than kInlineCoveredBlocks leave less
// than a block of windows, for the short-region scan.
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE const std::uint8_t* coveredFirstBlocksForward(const FindPattern& record,
                                                                   const std::uint8_t* text, std::size_t n) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const std::size_t blocks = smaller(kInlineCoveredBlocks, (n - m + 1) / W);
    for (std::size_t k = 0; k < blocks; ++k) {
        const auto matches = filter.matches(k * W);
        if (matches != 0) return text + k * W + V::lowest(matches);
    }
    if (blocks == kInlineCoveredBlocks) return coveredBlocksForward<V, IgnoreCase>(record, text, n);
    const std::size_t passed = blocks * W;
    return n - passed < m ? nullptr : shortRegionScanForward<V, IgnoreCase>(record, text + passed, n - passed);
}

template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE const std::uint8_t* coveredLastBlocksBackward(const FindPattern& record,
                                                                   const std::uint8_t* text, std::size_t n) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    const AnchorFilter<V, IgnoreCase> filter(text, record.plan.anchors[IgnoreCase]);
    const std::size_t block = n - m + 1 - W;
    const std::size_t blocks = smaller(kInlineCoveredBlocks, (n - m + 1) / W);
    for (std::size_t k = 0; k < blocks; ++k) {
        const auto matches = filter.matches(block - k * W);
        if (matches != 0) return text + block - k * W + V::highest(matches);
    }
    if (blocks == kInlineCoveredBlocks) return coveredBlocksBackward<V, IgnoreCase>(record, text, n);
    const std::size_t passed = blocks * W;
    return n - passed < m ? nullptr : shortRegionScanBackward<V, IgnoreCase>(record, text, n - passed);
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE SEEKRA_CACHE_LINE_ALIGNED const std::uint8_t* sampledScanForward(
    const FindPattern& record, const GramSet& set, const std::uint8_t* text, std::size_t n) noexcept;
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* sampledScanBackward(const FindPattern& record, const GramSet& set,
                                                            const std::uint8_t* text, std::size_t n) noexcept;

// The filter scan proper, over a region of at least one window. With
// sampleFrom, the filter hands the rest of the region to the group-set
// scan over that set the first time it widens past two anchors: for a pattern
// a little too short for the group-set scan to be the faster one on every
// text, but much the faster where two anchors are not enough. With carried,
// the filter starts at that width and leaves its own there: the group-set
// scan calls it stretch after stretch of one region.
//
// A filter that widens past eight anchors (kWidestFilter) hands the rest of
// the region to the same scan compiled for sixteen, with its width carried:
// the sixteen-anchor loops in this one cost the narrower loops registers
// (a loop bound kept on the stack), and Cyrillic text, which never widens
// that far, read 12-20% slower forwards.
template <class V, bool IgnoreCase, std::size_t Most>
const std::uint8_t* filterScanForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                      const GramSet* sampleFrom, FilterWidth* carried) noexcept {
    using Mask = typename V::Mask;
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 1 && m <= n);
    const std::size_t windows = n - m + 1;
    if (windows < W) return shortRegionScanForward<V, IgnoreCase>(record, text, n);
    const ScanView<IgnoreCase> view(record, record.forwardSkip, record.forwardSkipIC);
    const std::uint8_t* bytes = view.bytes;
    AnchorFilter<V, IgnoreCase, 2, Most> filter(text, record.plan.anchors[IgnoreCase]);
    AnchorSet learned;  // learnOnWidening's
    AnchorCounting counting = countingFor(record, sampleFrom != nullptr);
    const Verifier<V, IgnoreCase> verifier(text, n, bytes, record.plan, m);
    ComparisonBudget budget(m);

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
            if (budget.exhausted(window)) {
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
            while (width.widensFor<W>(mask, block)) mask &= filter.lanes(block, width.anchors());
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
    // width crosses one unless it is aligned (on Zen 4 this took English text
    // from 60 to 75 GB/s). The block at next is looked at first, unaligned,
    // and the fours start at the aligned place inside it: starting them below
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
            learnOnWidening<V, IgnoreCase>(filter, learned, counting, width, next, windows - next,
                                           record.plan.anchors[IgnoreCase], passedBelow(next), missed, bytes);
        }
        if constexpr (HasBitPlanes<V>::value) {
            if (bitPlanesPayForward<V, IgnoreCase>(record, width, next, n)) {
                const PlaneResult planes = handOverToPlanesForward<V, IgnoreCase>(record, text, n, next);
                if (planes.outcome == PlaneOutcome::Finished) return planes.match;
                next = planes.position;
                if (planes.outcome == PlaneOutcome::StretchEnded) width.stepBack(next);
                else width.template planesLost<W>(next);
                continue;
            }
        }
        if (sampleFrom != nullptr && width.anchors() > 2) {
            return sampledScanForward<V, IgnoreCase>(record, *sampleFrom, text + next, n - next);
        }
        if constexpr (Most < kWidestFilter<V, IgnoreCase>) {
            if (width.anchors() > Most && next < windows) {
                constexpr std::size_t kWidest = kWidestFilter<V, IgnoreCase>;
                return filterScanForward<V, IgnoreCase, kWidest>(record, text + next, n - next, nullptr, &width);
            }
        }
    }
}

// The filter scan proper over text[0..n-1], n at least m; past eight
// anchors, as forwards.
template <class V, bool IgnoreCase, std::size_t Most>
const std::uint8_t* filterScanBackward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                       const GramSet* sampleFrom, FilterWidth* carried) noexcept {
    using Mask = typename V::Mask;
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    SEEKRA_ASSERT(m >= 1 && m <= n);
    const std::size_t windows = n - m + 1;
    if (windows < W) return shortRegionScanBackward<V, IgnoreCase>(record, text, n);
    const ScanView<IgnoreCase> view(record, record.backwardSkip, record.backwardSkipIC);
    const std::uint8_t* bytes = view.bytes;
    AnchorFilter<V, IgnoreCase, 2, Most> filter(text, record.plan.anchors[IgnoreCase]);
    AnchorSet learned;  // learnOnWidening's
    AnchorCounting counting = countingFor(record, sampleFrom != nullptr);
    const Verifier<V, IgnoreCase> verifier(text, n, bytes, record.plan, m);
    ComparisonBudget budget(m);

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
            if (budget.exhausted(windows - 1 - window)) {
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
            while (width.widensFor<W>(mask, windows - (block + W))) mask &= filter.lanes(block, width.anchors());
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
        // at once, as forwards, made backward scans slower here (by 4-11% on
        // small alphabets and counts, Zen 4).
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
            learnOnWidening<V, IgnoreCase>(filter, learned, counting, width, windows - limit, limit,
                                           record.plan.anchors[IgnoreCase], passedFrom(limit), missed, bytes);
        }
        if constexpr (HasBitPlanes<V>::value) {
            if (bitPlanesPayBackward<V, IgnoreCase>(record, width, limit, n)) {
                const PlaneResult planes = handOverToPlanesBackward<V, IgnoreCase>(record, text, n, limit);
                if (planes.outcome == PlaneOutcome::Finished) return planes.match;
                limit = planes.position;
                if (planes.outcome == PlaneOutcome::StretchEnded) width.stepBack(windows - limit);
                else width.template planesLost<W>(windows - limit);
                continue;
            }
        }
        if (sampleFrom != nullptr && width.anchors() > 2) {
            return sampledScanBackward<V, IgnoreCase>(record, *sampleFrom, text, limit - 1 + m);
        }
        if constexpr (Most < kWidestFilter<V, IgnoreCase>) {
            if (width.anchors() > Most) {
                constexpr std::size_t kWidest = kWidestFilter<V, IgnoreCase>;
                return filterScanBackward<V, IgnoreCase, kWidest>(record, text, limit - 1 + m, nullptr, &width);
            }
        }
    }
}

// A q-gram scan moves on while it moves at least this far per group it reads,
// on average over kQgramProbesPerCheck groups; below that, the vector filter,
// which reads every window, is the faster scan for this text. Each group read
// is a load the next one depends on, about 10 ns when the text is not in the
// nearer caches, where the filter streams at 40-50 GB/s; hence also the
// length below which a pattern gets no q-gram table (kQgramPatternLength).
constexpr std::size_t kQgramAverageMove = 384;
constexpr std::size_t kQgramProbesPerCheck = 32;

// A one-shot search builds a q-gram table (16 KiB of entries and one per
// pattern byte) only for a region long enough to repay it, and for a shorter
// pattern than a handle does: it has only the smallest group set, on its
// stack, which a pattern of 1024 bytes marks one slot in eight of (at 512
// bytes, an absent pattern over random bytes and English ran at 108 and 220
// GB/s on that set against 61 and 68 on the shift table; at 2048 the shift
// table was 10-60% ahead).
constexpr std::size_t kOneShotQgramLength = 1024;
constexpr bool qgramTablePays(std::size_t m, std::size_t n) {
    return m >= kOneShotQgramLength && n / 128 >= m + 64;
}

template <bool IgnoreCase>
const QgramTable& qgramTableOf(const QgramTables& tables, bool backward) {
    if (backward) return IgnoreCase ? tables.backwardIC : tables.backward;
    return IgnoreCase ? tables.forwardIC : tables.forward;
}

// A window's rarest byte, tested before the window is verified: a group that
// recurs all over the pattern (a run of one byte in it) would otherwise have
// every window it meets verified, and the comparison budget hand the scan to
// the two-way algorithm on text the filter passes at full speed.
struct RarestByte {
    explicit RarestByte(const AnchorSet& anchors) noexcept
        : offset(anchors.offset[anchors.rarest]),
          value(anchors.value[anchors.rarest]),
          caseBit(anchors.caseBit[anchors.rarest]) {}
    bool agrees(const std::uint8_t* window) const noexcept {
        return static_cast<std::uint8_t>(window[offset] | caseBit) == value;
    }
    std::size_t offset;
    std::uint8_t value;
    std::uint8_t caseBit;
};

// Horspool over q-grams: the window ending at text[end] moves by the table's
// shift for its last four bytes until a shift is 0, when it is verified.
template <class V, bool IgnoreCase>
const std::uint8_t* qgramScanForward(const FindPattern& record, const QgramTable& table, const std::uint8_t* text,
                                     std::size_t n) noexcept {
    const std::size_t m = record.length;
    const ScanView<IgnoreCase> view(record, record.forwardSkip, record.forwardSkipIC);
    const Verifier<V, IgnoreCase> verifier(text, n, view.bytes, record.plan, m);
    ComparisonBudget budget(m);
    const RarestByte rarest(record.plan.anchors[IgnoreCase]);
    std::size_t end = m - 1;  // the window's last byte
    std::size_t probes = 0, checkedAt = end;
    while (end < n) {
        SEEKRA_ASSERT(end >= QgramTable::kGram - 1 && end < n);
        std::size_t shift = table.shift[QgramTable::bucketOf<IgnoreCase>(text + end - (QgramTable::kGram - 1))];
        if (shift == 0 && !rarest.agrees(text + (end - (m - 1)))) shift = table.shiftOnHit;
        if (shift != 0) {
            end += shift;
            if (++probes == kQgramProbesPerCheck) {
                if (end - checkedAt < kQgramAverageMove * kQgramProbesPerCheck && end < n) {
                    const std::size_t window = end - (m - 1);
                    const std::uint8_t* match = filterScanForward<V, IgnoreCase>(record, text + window, n - window);
                    return match;
                }
                probes = 0;
                checkedAt = end;
            }
            continue;
        }
        const std::size_t window = end - (m - 1);
        const std::size_t i = verifier.mismatchFromTop(window);
        if (i == 0) return text + window;
        budget.spend(m - i + 1 + ComparisonBudget::kPerCandidate);
        if (budget.exhausted(window)) {
            return twoWayScanForward<IgnoreCase>(view.bytes, static_cast<std::uint32_t>(m), text + window,
                                                 static_cast<std::uint32_t>(n - window));
        }
        const std::uint8_t t = view.fold(text[window + i - 1]);
        end += larger(table.shiftOnHit, i + larger(view.skip[t], m - i + 1) - m);
    }
    return nullptr;
}

// The mirror: the window starting at text[start] moves down by the table's
// shift for its first four bytes.
template <class V, bool IgnoreCase>
const std::uint8_t* qgramScanBackward(const FindPattern& record, const QgramTable& table, const std::uint8_t* text,
                                      std::size_t n) noexcept {
    const std::size_t m = record.length;
    const ScanView<IgnoreCase> view(record, record.backwardSkip, record.backwardSkipIC);
    const Verifier<V, IgnoreCase> verifier(text, n, view.bytes, record.plan, m);
    ComparisonBudget budget(m);
    const RarestByte rarest(record.plan.anchors[IgnoreCase]);
    const std::size_t windows = n - m + 1;
    std::size_t above = windows;  // the window tried starts at above - 1
    std::size_t probes = 0, checkedAt = above;
    while (above != 0) {
        const std::size_t start = above - 1;
        SEEKRA_ASSERT(start + m <= n);
        std::size_t shift = table.shift[QgramTable::bucketOf<IgnoreCase>(text + start)];
        if (shift == 0 && !rarest.agrees(text + start)) shift = table.shiftOnHit;
        if (shift != 0) {
            above = shift < above ? above - shift : 0;
            if (++probes == kQgramProbesPerCheck) {
                if (checkedAt - above < kQgramAverageMove * kQgramProbesPerCheck && above != 0) {
                    return filterScanBackward<V, IgnoreCase>(record, text, above - 1 + m);
                }
                probes = 0;
                checkedAt = above;
            }
            continue;
        }
        const std::size_t j = verifier.mismatchFromBottom(start);
        if (j == m) return text + start;
        budget.spend(j + 1 + ComparisonBudget::kPerCandidate);
        if (budget.exhausted(windows - 1 - start)) {
            return twoWayScanBackward<IgnoreCase>(view.bytes, static_cast<std::uint32_t>(m), text + (start + m - 1),
                                                  static_cast<std::uint32_t>(start + m));
        }
        const std::uint8_t t = view.fold(text[start + j]);
        const std::size_t move = larger(table.shiftOnHit, larger(view.skip[t], j + 1) - j);
        above = move < above ? above - move : 0;
    }
    return nullptr;
}

// A pattern from kSampledFirstLength bytes up to the q-gram tables'
// kQgramPatternLength (kOneShotQgramLength without a handle) is scanned by
// looking up one group of the text for every stretch of m - q + 1 windows
// (gram_set.h, q the set's group length); the vector filter scans only the
// stretches whose group may be the pattern's. (From kGramSetPatternLength
// bytes, the filter hands over to it where two anchors are not enough.) Each
// such stretch costs a filter call, about as long as the filter takes to read
// a kilobyte or two, and the stretch's own windows: where they come more
// often than once in kSampledWindowsPerHit windows or in
// kSampledStretchesPerHit stretches (over kSampledHitsToCheck of them, so
// that a few close together do not decide), the filter takes the rest of the
// region. (A long pattern whose every stretch is let through, a^1024 b a^1024
// over a run of a: 18 GB/s as stretches, 54 handed over.) A handle holds the
// sets; a one-shot search builds the one it needs (clearing 8 KiB and hashing
// its groups) only for a region that repays it.
constexpr std::size_t kSampledWindowsPerHit = 1024;
constexpr std::size_t kSampledStretchesPerHit = 2;
constexpr std::size_t kSampledHitsToCheck = 16;
constexpr std::size_t kSampledFirstLength = 64;
constexpr bool gramSetPays(std::size_t m, std::size_t n) {
    return m >= kSampledFirstLength && m < kOneShotQgramLength && n >= 65536 + 64 * m;
}

template <bool IgnoreCase>
const GramSet& gramSetOf(const GramSets& sets) {
    return IgnoreCase ? sets.folded : sets.exact;
}

// How a group-set scan passes over the groups that are not the pattern's:
// here one at a time, in fours. The other way, a trait's GroupLookups
// (x86/vector_group_lookups.h), has kEights, and passes them eight at a time
// up to the first that may be the pattern's (passForward, passBackward).
// Each way says how often groups may be found before the filter takes over.
struct OneGroupAtATime {
    static constexpr bool kEights = false;
    static constexpr std::size_t kWindowsPerHit = kSampledWindowsPerHit;
};

// Q: the set's group length; Bits: its slotBits where the compiler is to
// know them, or 0 (gramMayBeIn).
template <class V, bool IgnoreCase, std::size_t Q, unsigned Bits, class Lookups = OneGroupAtATime>
const std::uint8_t* sampledForward(const FindPattern& record, const GramSet& set, const std::uint8_t* text,
                                   std::size_t n) noexcept {
    const std::size_t m = record.length;
    const std::size_t stretch = m - Q + 1;  // windows that all hold the group at their first one + m - Q
    const std::size_t windows = n - m + 1;
    const std::uint8_t* const groups = text + (m - Q);  // the group of the stretch from window k is at groups + k
    const auto mayMatch = [&](std::size_t start) {
        SEEKRA_ASSERT(start + m <= n);
        return gramMayBeIn<IgnoreCase, Q, Bits>(set, groups + start);
    };
    const std::size_t windowsPerHit = larger(Lookups::kWindowsPerHit, kSampledStretchesPerHit * stretch);
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    // One filter width for all the stretches: text that made one stretch's
    // filter widen is most often the same in the next.
    FilterWidth width(mostAnchorsOf<V, IgnoreCase>(record.plan.anchors[IgnoreCase]), record.plan.reviewBlocks);
    std::size_t hits = 0, checkedFrom = 0;
    for (std::size_t start = 0; start < windows; start += stretch) {
        if constexpr (Lookups::kEights) {
            start = Lookups::template passForward<IgnoreCase>(set, stretch, groups, start, windows);
        } else {
            // Four lookups at a time while none may match.
            while (start + 3 * stretch < windows &&
                   (mayMatch(start) | mayMatch(start + stretch) | mayMatch(start + 2 * stretch) |
                    mayMatch(start + 3 * stretch)) == 0) {
                start += 4 * stretch;
            }
        }
        if (start >= windows) break;
        const std::uint8_t slot = mayMatch(start);
        if (slot == GramSet::kNoGroup) continue;
        if (slot != GramSet::kSeveralGroups) {
            // The one window that holds this group where the pattern does.
            const std::size_t window = start + (m - Q) - (slot - 1);
            if (window < windows && verifier.mismatchFromTop(window) == 0) return text + window;
        } else if (const std::uint8_t* match = filterScanForward<V, IgnoreCase>(
                       record, text + start, smaller(windows - start, stretch) - 1 + m, nullptr, &width)) {
            return match;
        }
        if (++hits == kSampledHitsToCheck) {
            const std::size_t rest = start + stretch;
            if (rest - checkedFrom < hits * windowsPerHit && rest < windows) {
                return filterScanForward<V, IgnoreCase>(record, text + rest, n - rest, nullptr, &width);
            }
            hits = 0;
            checkedFrom = rest;
        }
    }
    return nullptr;
}

// The mirror: stretches from the region's end down, each looked up by the
// group at its highest window.
template <class V, bool IgnoreCase, std::size_t Q, unsigned Bits, class Lookups = OneGroupAtATime>
const std::uint8_t* sampledBackward(const FindPattern& record, const GramSet& set, const std::uint8_t* text,
                                    std::size_t n) noexcept {
    const std::size_t m = record.length;
    const std::size_t stretch = m - Q + 1;
    const auto mayMatch = [&](std::size_t top) {  // the stretch of windows below top
        SEEKRA_ASSERT(top >= 1 && top - 1 + Q <= n);
        return gramMayBeIn<IgnoreCase, Q, Bits>(set, text + top - 1);
    };
    const std::size_t windows = n - m + 1;
    const std::size_t windowsPerHit = larger(Lookups::kWindowsPerHit, kSampledStretchesPerHit * stretch);
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    FilterWidth width(mostAnchorsOf<V, IgnoreCase>(record.plan.anchors[IgnoreCase]), record.plan.reviewBlocks);
    std::size_t hits = 0, checkedFrom = windows;
    for (std::size_t top = windows; top != 0;) {
        if constexpr (Lookups::kEights) {
            top = Lookups::template passBackward<IgnoreCase>(set, stretch, text, top);
        } else {
            while (top > 4 * stretch && (mayMatch(top) | mayMatch(top - stretch) | mayMatch(top - 2 * stretch) |
                                         mayMatch(top - 3 * stretch)) == 0) {
                top -= 4 * stretch;
            }
        }
        const std::size_t start = top > stretch ? top - stretch : 0;
        if (const std::uint8_t slot = mayMatch(top); slot != GramSet::kNoGroup) {
            if (slot != GramSet::kSeveralGroups) {
                // The one window that holds this group where the pattern does.
                const std::size_t offset = slot - 1;
                if (offset < top && verifier.mismatchFromBottom(top - 1 - offset) == m) return text + top - 1 - offset;
            } else if (const std::uint8_t* match = filterScanBackward<V, IgnoreCase>(
                           record, text + start, top - start - 1 + m, nullptr, &width)) {
                return match;
            }
            if (++hits == kSampledHitsToCheck) {
                if (checkedFrom - start < hits * windowsPerHit && start != 0) {
                    return filterScanBackward<V, IgnoreCase>(record, text, start - 1 + m, nullptr, &width);
                }
                hits = 0;
                checkedFrom = start;
            }
        }
        top = start;
    }
    return nullptr;
}

// Whether the trait's group-set scans may look up eight groups at once
// (V::GroupLookups, for a record planned with vectorGroupLookups).
template <class V, class = void>
struct HasVectorGroupLookups : std::false_type {};
template <class V>
struct HasVectorGroupLookups<V, std::void_t<typename V::GroupLookups>>
    : std::bool_constant<V::GroupLookups::kEights> {};

// Calls f with the set's group length and, for the two smallest sets of
// eight-byte groups and the smallest of sixteen-byte ones (every one-shot
// search's, and a handle's for patterns of up to 263 bytes, whose lookups are
// the most of their work), its slot bits as compile-time constants; larger
// sets' bits are read at run time (0).
template <class F>
SEEKRA_ALWAYS_INLINE auto withGramShape(const GramSet& set, F&& f) {
    using Short = std::integral_constant<std::size_t, GramSet::kGram>;
    using Long = std::integral_constant<std::size_t, GramSet::kLongGram>;
    constexpr unsigned kFewest = GramSet::kFewestSlotBits;
    if (set.gram == GramSet::kLongGram) {
        if (set.slotBits == kFewest) return f(Long{}, std::integral_constant<unsigned, kFewest>{});
        return f(Long{}, std::integral_constant<unsigned, 0>{});
    }
    if (set.slotBits == kFewest) return f(Short{}, std::integral_constant<unsigned, kFewest>{});
    if (set.slotBits == kFewest + 1) return f(Short{}, std::integral_constant<unsigned, kFewest + 1>{});
    return f(Short{}, std::integral_constant<unsigned, 0>{});
}

// The group-set scans. Out of line: a filter scan hands over to them at most
// once, and their loops inlined there would only enlarge it.
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE SEEKRA_CACHE_LINE_ALIGNED const std::uint8_t* sampledScanForward(
    const FindPattern& record, const GramSet& set, const std::uint8_t* text, std::size_t n) noexcept {
    if constexpr (HasVectorGroupLookups<V>::value) {
        if (record.plan.vectorGroupLookups && V::GroupLookups::fit(set, record.length)) {
            return sampledForward<V, IgnoreCase, GramSet::kGram, GramSet::kFewestSlotBits, typename V::GroupLookups>(
                record, set, text, n);
        }
    }
    return withGramShape(set, [&](auto gram, auto bits) {
        return sampledForward<V, IgnoreCase, decltype(gram)::value, decltype(bits)::value>(record, set, text, n);
    });
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* sampledScanBackward(const FindPattern& record, const GramSet& set,
                                                            const std::uint8_t* text, std::size_t n) noexcept {
    if constexpr (HasVectorGroupLookups<V>::value) {
        if (record.plan.vectorGroupLookups && V::GroupLookups::fit(set, record.length)) {
            return sampledBackward<V, IgnoreCase, GramSet::kGram, GramSet::kFewestSlotBits, typename V::GroupLookups>(
                record, set, text, n);
        }
    }
    return withGramShape(set, [&](auto gram, auto bits) {
        return sampledBackward<V, IgnoreCase, decltype(gram)::value, decltype(bits)::value>(record, set, text, n);
    });
}

// A search of a long pattern without a handle's tables, where building one
// for it pays (qgramTablePays, gramSetPays).
template <class V, bool IgnoreCase, bool Backward>
SEEKRA_NEVER_INLINE const std::uint8_t* qgramScanOnce(const FindPattern& record, const std::uint8_t* text,
                                                      std::size_t n) noexcept {
    QgramTable table;
    if constexpr (Backward) {
        buildBackwardQgramTable(table, bytesOf<IgnoreCase>(record), record.length, IgnoreCase);
        return qgramScanBackward<V, IgnoreCase>(record, table, text, n);
    } else {
        buildForwardQgramTable(table, bytesOf<IgnoreCase>(record), record.length, IgnoreCase);
        return qgramScanForward<V, IgnoreCase>(record, table, text, n);
    }
}

template <class V, bool IgnoreCase, bool Backward>
SEEKRA_NEVER_INLINE const std::uint8_t* sampledScanOnce(const FindPattern& record, const std::uint8_t* text,
                                                        std::size_t n) noexcept {
    std::uint8_t slots[std::size_t{1} << GramSet::kFewestSlotBits];
    GramSet set{slots, GramSet::kFewestSlotBits, gramLengthFor(bytesOf<IgnoreCase>(record), record.length), {}};
    buildGramSet(set, bytesOf<IgnoreCase>(record), record.length, IgnoreCase);
    if constexpr (Backward) {
        return sampledScanBackward<V, IgnoreCase>(record, set, text, n);
    } else {
        return sampledScanForward<V, IgnoreCase>(record, set, text, n);
    }
}

// The scan of what the first block (backwards, the last one) left: the
// region from its second block on (below its last block).
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE const std::uint8_t* scanPastFirstBlockForward(const FindPattern& record,
                                                                   const std::uint8_t* text, std::size_t n) noexcept {
    const std::size_t m = record.length;
    constexpr std::size_t passed = V::kWidth;
    if (n - passed < m) return nullptr;
    const std::uint8_t* const rest = text + passed;
    const std::size_t left = n - passed;
    if (record.plan.grams != nullptr) {
        const GramSet& set = gramSetOf<IgnoreCase>(*record.plan.grams);
        if (m < kSampledFirstLength) return filterScanForward<V, IgnoreCase>(record, rest, left, &set);
        return sampledScanForward<V, IgnoreCase>(record, set, rest, left);
    }
    if (gramSetPays(m, left)) return sampledScanOnce<V, IgnoreCase, false>(record, rest, left);
    return filterScanForward<V, IgnoreCase>(record, rest, left);
}

template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE const std::uint8_t* scanPastLastBlockBackward(const FindPattern& record,
                                                                   const std::uint8_t* text, std::size_t n) noexcept {
    const std::size_t m = record.length;
    constexpr std::size_t passed = V::kWidth;
    if (n - passed < m) return nullptr;
    const std::size_t left = n - passed;
    if (record.plan.grams != nullptr) {
        const GramSet& set = gramSetOf<IgnoreCase>(*record.plan.grams);
        if (m < kSampledFirstLength) return filterScanBackward<V, IgnoreCase>(record, text, left, &set);
        return sampledScanBackward<V, IgnoreCase>(record, set, text, left);
    }
    if (gramSetPays(m, left)) return sampledScanOnce<V, IgnoreCase, true>(record, text, left);
    return filterScanBackward<V, IgnoreCase>(record, text, left);
}

// The trait that scans, in place of V, a region of record.plan.streamingFrom
// bytes or more (V::Streaming, where V has one), or void.
template <class V, class = void>
struct StreamingOf {
    using Type = void;
};
template <class V>
struct StreamingOf<V, std::void_t<typename V::Streaming>> {
    using Type = typename V::Streaming;
};
template <class V>
constexpr bool kNarrowsWhenStreaming = !std::is_void_v<typename StreamingOf<V>::Type>;

template <class V, bool IgnoreCase>
const std::uint8_t* vectorScanForward(const FindPattern& record, const std::uint8_t* text,
                                      std::uint32_t count) noexcept {
    const std::size_t m = record.length;
    const std::size_t n = count;
    if (m == 1) return byteScanForward<V, IgnoreCase>(record, text, count);
    if (m == 0 || m > n) return nullptr;
    const std::size_t windows = n - m + 1;
    if (windows < V::kWidth) return shortRegionScanForward<V, IgnoreCase>(record, text, n);
    if constexpr (kNarrowsWhenStreaming<V>) {
        if (count >= record.plan.streamingFrom) {
            return vectorScanForward<typename V::Streaming, IgnoreCase>(record, text, count);
        }
    }
    if (record.plan.qgrams != nullptr) {
        return qgramScanForward<V, IgnoreCase>(record, qgramTableOf<IgnoreCase>(*record.plan.qgrams, false),
                                               text, n);
    }
    if (record.plan.grams == nullptr && qgramTablePays(m, n)) {
        return qgramScanOnce<V, IgnoreCase, false>(record, text, n);
    }
    // A record plans the short-pattern scans for these; they come here from
    // a wider path's short region.
    if (m <= kShortPatternLength) return coveredFirstBlocksForward<V, IgnoreCase>(record, text, n);
    if (const std::uint8_t* match = firstBlockForward<V, IgnoreCase>(record, text, n)) return match;
    return scanPastFirstBlockForward<V, IgnoreCase>(record, text, n);
}

template <class V, bool IgnoreCase>
const std::uint8_t* vectorScanBackward(const FindPattern& record, const std::uint8_t* end,
                                       std::uint32_t count) noexcept {
    const std::size_t m = record.length;
    const std::size_t n = count;
    if (m == 1) return byteScanBackward<V, IgnoreCase>(record, end, count);
    if (m == 0 || m > n) return nullptr;
    const std::size_t windows = n - m + 1;
    if (windows < V::kWidth) return shortRegionScanBackward<V, IgnoreCase>(record, end - (n - 1), n);
    if constexpr (kNarrowsWhenStreaming<V>) {
        if (count >= record.plan.streamingFrom) {
            return vectorScanBackward<typename V::Streaming, IgnoreCase>(record, end, count);
        }
    }
    const std::uint8_t* text = end - (n - 1);  // the region's first byte
    if (record.plan.qgrams != nullptr) {
        return qgramScanBackward<V, IgnoreCase>(record, qgramTableOf<IgnoreCase>(*record.plan.qgrams, true),
                                                text, n);
    }
    if (record.plan.grams == nullptr && qgramTablePays(m, n)) {
        return qgramScanOnce<V, IgnoreCase, true>(record, text, n);
    }
    // As forwards, from a wider path's short region.
    if (m <= kShortPatternLength) return coveredLastBlocksBackward<V, IgnoreCase>(record, text, n);
    if (const std::uint8_t* match = lastBlockBackward<V, IgnoreCase>(record, text, n)) return match;
    return scanPastLastBlockBackward<V, IgnoreCase>(record, text, n);
}

// The searches a record of a pattern of two to four bytes plans directly
// (ScanPath::shortScans); its anchors are every byte whatever the plan.
template <class V, bool IgnoreCase>
const std::uint8_t* shortPatternScanForward(const FindPattern& record, const std::uint8_t* text,
                                            std::uint32_t count) noexcept {
    const std::size_t m = record.length;
    const std::size_t n = count;
    SEEKRA_ASSERT(m >= 2 && m <= kShortPatternLength);
    if (m > n) return nullptr;
    if (n - m + 1 < V::kWidth) return shortRegionScanForward<V, IgnoreCase>(record, text, n);
    if constexpr (kNarrowsWhenStreaming<V>) {
        if (count >= record.plan.streamingFrom) {
            return shortPatternScanForward<typename V::Streaming, IgnoreCase>(record, text, count);
        }
    }
    return coveredFirstBlocksForward<V, IgnoreCase>(record, text, n);
}

template <class V, bool IgnoreCase>
const std::uint8_t* shortPatternScanBackward(const FindPattern& record, const std::uint8_t* end,
                                             std::uint32_t count) noexcept {
    const std::size_t m = record.length;
    const std::size_t n = count;
    SEEKRA_ASSERT(m >= 2 && m <= kShortPatternLength);
    if (m > n) return nullptr;
    const std::uint8_t* text = end - (n - 1);  // the region's first byte
    if (n - m + 1 < V::kWidth) return shortRegionScanBackward<V, IgnoreCase>(record, text, n);
    if constexpr (kNarrowsWhenStreaming<V>) {
        if (count >= record.plan.streamingFrom) {
            return shortPatternScanBackward<typename V::Streaming, IgnoreCase>(record, end, count);
        }
    }
    return coveredLastBlocksBackward<V, IgnoreCase>(record, text, n);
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

// The four scans of one vector trait, and its table fill, as a scan path;
// `unplanned` is V's unplannedScanPath.
template <class V>
constexpr ScanPath vectorScanPath(const char* name, const ScanPath& unplanned) {
    return {name,
            {&vectorScanForward<V, false>, &vectorScanForward<V, true>, &vectorScanBackward<V, false>,
             &vectorScanBackward<V, true>},
            {&byteScanForward<V, false>, &byteScanForward<V, true>, &byteScanBackward<V, false>,
             &byteScanBackward<V, true>},
            {&shortPatternScanForward<V, false>, &shortPatternScanForward<V, true>,
             &shortPatternScanBackward<V, false>, &shortPatternScanBackward<V, true>},
            &vectorFillSkipTables<V>,
            &unplanned,
            planeSupport<V>(),
            kNarrowsWhenStreaming<V>,
            false};
}

// The unplanned scans of a trait as a scan path.
template <class V>
constexpr ScanPath unplannedScanPath(const char* name) {
    constexpr Scans scans = {&unplannedScanForward<V, false>, &unplannedScanForward<V, true>,
                             &unplannedScanBackward<V, false>, &unplannedScanBackward<V, true>};
    return {name, scans, scans, scans, &vectorFillSkipTables<V>, nullptr, {0, false, false}, false, false};
}

}  // namespace
}  // namespace seekra::vector
