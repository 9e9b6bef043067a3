// SPDX-License-Identifier: MIT
// What a vector filter learns from the text when it widens, for the vector
// scans (vector_scan.h): an anchor where its failed candidates were near
// misses, and its anchors' order as their bytes are counted in the text.
// Internal linkage, as everything there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "anchor_filter.h"
#include "block_order.h"
#include "filter_width.h"
#include "find_pattern.h"
#include "inlining.h"
#include "invariant.h"
#include "scan_plan.h"
#include "scan_view.h"
#include "sizes.h"
#include "stage_trace.h"
#include "tuning.h"

namespace seekra::vector {
namespace {

// How many of a failed candidate's bytes next to the one it differs at, where
// its verification stopped, must agree with the pattern for it to be a near
// miss (nearMissAt), the bytes its verification passed among them: most
// failed candidates differ at several bytes, and a vote that counted the
// first byte verified learned anchors on common bytes in place of rare ones.
using tuning::kNearMissBytes;

// Whether a window of m bytes that differs from bytes at `offset`, and
// agrees with them as far as its verification in D's order went (forwards
// above the offset, backwards below it), agrees at the bytes next to it on
// the other side that make kNearMissBytes with those, or at all of them
// where fewer are left.
template <class D, bool IgnoreCase>
bool agreesBeyond(const std::uint8_t* window, const std::uint8_t* bytes, std::size_t offset, std::size_t m) noexcept {
    const std::size_t compared = D::compared(offset, m);
    const std::size_t passed = compared - 1;
    const std::size_t wanted = passed < kNearMissBytes ? smaller(kNearMissBytes - passed, m - compared) : 0;
    for (std::size_t k = 1; k <= wanted; ++k) {
        const std::size_t at = offset + static_cast<std::size_t>(D::kVerifiedAlong) * k;
        if (ScanView<IgnoreCase>::fold(window[at]) != bytes[at]) return false;
    }
    return true;
}

// Where the failures that widen a filter were mostly at one offset
// (FilterWidth::repeatedMiss), the filter compares an anchor there next
// after the pair, ahead of those the plan ranked, which let the failures
// through; a review then narrows the filter to the width that still stops
// them. `learned` holds the set it compares from then on, in this call: a
// copy of the record's with that change. (The copy of the scan for sixteen
// anchors, which the scan may hand over to, starts again from the record's.)
// A filter no wider than the pair has no room for it.
template <class Filter>
void learnAnchor(Filter& filter, AnchorSet& learned, std::size_t missed, std::size_t widest,
                 const std::uint8_t* bytes, bool folded) noexcept {
    constexpr std::uint32_t kAfterThePair = 2;
    static_assert(Filter::kBroadcast <= kAfterThePair, "the anchors broadcast when the scan starts stay");
    if (widest <= kAfterThePair) return;
    if (&filter.anchors() != &learned) learned = filter.anchors();
    [[maybe_unused]] const std::uint32_t pair[kAfterThePair] = {learned.offset[0], learned.offset[1]};
    placeAnchor(learned, static_cast<std::uint32_t>(missed), kAfterThePair, bytes, folded);
    // The filter keeps the needles it broadcast for its pair.
    SEEKRA_ASSERT(learned.offset[0] == pair[0] && learned.offset[1] == pair[1]);
    filter.use(learned);
}

// The plan ranks anchors by how common their bytes are in typical data,
// which a text can belie: in Korean, a Hangul syllable's middle byte 0xBE is
// one byte in 4500 where the table ranks it common, and the pair the plan
// chose (0x92 and the lead byte 0xEA two bytes before it) passed one window
// in 3000. Each time a filter widens, with a long stretch of the region
// still ahead, it counts, over the last kGlancedWindows it passed, the
// blocks where each of the plan's anchors agrees. Where two anchors look
// rarer there than the plan's pair (as if the bytes of each pair were
// independent), it counts, over the last kCountedWindows, the blocks that
// each pair stops at together, and where those two stop at kRarerBy times
// fewer, it compares them first, and the rest in the glance's order,
// starting again from their pair; otherwise it goes back to the plan's
// order, if it had left it. The windows passed are those that made the
// filter widen. Bytes seen only a few times in a sample this short are told
// apart by the pairs' counts, and the plan's order, which knows how letters
// go together, stands unless the text clearly belies it. A text changes
// along the way (a package list's file lists, all hex digits, between its
// version fields, where '-' and '.' are everywhere), and the next widening
// counts again.
//
// The first kFirstCounted are counted first: those that a filter of up to
// eight compares. Only where no two of them look rarer than the plan's pair
// are the rest counted too, up to kCountedAnchors: counted all at once, the
// sixteen would give a count's choice more bytes to be wrong about, and cost
// more. Counting is what every widening over a long stretch pays, and
// AnchorCounting spaces the counts out. The stretch ahead that repays a
// count is kCountingPaysPerReviewBlock windows per review block.
using tuning::kCountedWindows;
using tuning::kCountingPaysPerReviewBlock;
using tuning::kFirstCounted;
using tuning::kGlancedWindows;
using tuning::kRarerBy;
constexpr std::size_t kCountedAnchors = AnchorSet::kMax;

// The windows a record's filter scans must have ahead of them to count their
// anchors (AnchorCounting).
inline std::size_t countingPaysFrom(const FindPattern& record) noexcept {
    return larger(std::size_t{record.plan.reviewBlocks} * kCountingPaysPerReviewBlock, kCountedWindows);
}

// In how many blocks of a sample each of the first anchors of a set agrees,
// and the order that puts the anchors counted in fewest first, the plan's
// order deciding between equals: the order reorderAnchors gives the set.
struct AnchorCounts {
    std::uint32_t blocks[kCountedAnchors];
    std::uint32_t order[kCountedAnchors];

    std::size_t rarest() const noexcept { return order[0]; }
    std::size_t second() const noexcept { return order[1]; }

    // Whether the two rarest are not the plan's pair and, as if their bytes
    // were independent, pass kRarerBy times less often than it. (One is
    // added to each count, so that a byte the sample lacks is not taken as
    // never there.)
    bool rarerPair() const noexcept {
        const auto passing = [&](std::size_t a, std::size_t b) {
            return (std::uint64_t{blocks[a]} + 1) * (blocks[b] + 1);
        };
        return rarest() + second() != 1 && passing(0, 1) >= kRarerBy * passing(rarest(), second());
    }

    // Orders the first `counted` (at least two) by their counts: an
    // insertion sort, stable, of sixteen at most.
    void rank(std::uint32_t counted) noexcept {
        for (std::uint32_t k = 0; k < counted; ++k) {
            std::uint32_t at = k;
            for (; at > 0 && blocks[order[at - 1]] > blocks[k]; --at) order[at] = order[at - 1];
            order[at] = k;
        }
    }
};

// Adds to `counts` the blocks of the sample of `windows` (a multiple of the
// width) from `first` where a window agrees at anchor k of `set`, for each k
// from From to To - 1 (anchors the set holds: all below kFirstCounted,
// repeated where it has fewer distinct, and kCountedAnchors where it has
// more): a count that tells bytes rarer than one in a block or two apart,
// which is what ranking needs, without counting lanes. All of them in one
// pass, whose compares do not wait on each other.
template <class V, bool IgnoreCase, std::size_t From, std::size_t To>
void countAnchorsIn(AnchorCounts& counts, const std::uint8_t* text, std::size_t first, std::size_t windows,
                    const AnchorSet& set) noexcept {
    typename V::Needle needles[To - From];
    for (std::size_t k = From; k < To; ++k) needles[k - From] = anchorNeedle<V>(set, k);
    for (std::size_t block = first; block < first + windows; block += V::kWidth) {
        for (std::size_t k = From; k < To; ++k) {
            counts.blocks[k] +=
                V::bits(V::template equal<IgnoreCase>(text + block + set.offset[k], needles[k - From])) != 0;
        }
    }
}

// The counts of the first `counted` anchors of `set` over that sample,
// ranked: the first kFirstCounted, and the rest (otherwise left in the
// plan's order) where those have no pair rarer than the plan's.
template <class V, bool IgnoreCase>
AnchorCounts countAnchors(const std::uint8_t* text, std::size_t first, std::size_t windows, const AnchorSet& set,
                          std::uint32_t counted) noexcept {
    AnchorCounts counts{};
    for (std::uint32_t k = 0; k < kCountedAnchors; ++k) counts.order[k] = k;  // those not ranked: the plan's order
    countAnchorsIn<V, IgnoreCase, 0, kFirstCounted>(counts, text, first, windows, set);
    counts.rank(static_cast<std::uint32_t>(smaller(std::size_t{counted}, kFirstCounted)));
    if (counted > kFirstCounted && !counts.rarerPair()) {
        countAnchorsIn<V, IgnoreCase, kFirstCounted, kCountedAnchors>(counts, text, first, windows, set);
        counts.rank(counted);
    }
    return counts;
}

// Whether, over the sample of `windows` from `first`, the blocks that a
// filter of the plan's pair stops at are kRarerBy times those that one of
// the two rarest anchors would stop at: what either pair costs, as their
// bytes go together in the text. (One is added to each count, as
// rarerPair does.)
template <class V, bool IgnoreCase>
bool rarerTogether(const std::uint8_t* text, std::size_t first, std::size_t windows, const AnchorSet& set,
                   const AnchorCounts& counts) noexcept {
    const std::size_t anchors[4] = {0, 1, counts.rarest(), counts.second()};
    typename V::Needle needles[4];
    for (std::size_t j = 0; j < 4; ++j) needles[j] = anchorNeedle<V>(set, anchors[j]);
    std::uint64_t planned = 1, rarer = 1;
    for (std::size_t block = first; block < first + windows; block += V::kWidth) {
        const auto agrees = [&](std::size_t j) {
            return V::template equal<IgnoreCase>(text + block + set.offset[anchors[j]], needles[j]);
        };
        planned += V::bits(V::both(agrees(0), agrees(1))) != 0;
        rarer += V::bits(V::both(agrees(2), agrees(3))) != 0;
    }
    return planned >= kRarerBy * rarer;
}

// The windows that a scan passed last, which counting samples: kCountedWindows
// from `first`, the last kGlancedWindows of them (those nearest where it is)
// from `glanced`, for a scan `passed` windows into a region of `windows` in
// D's order (at least kCountedWindows in).
struct PassedWindows {
    std::size_t first, glanced;
};
template <class D>
PassedWindows passedWindows(std::size_t passed, std::size_t windows) noexcept {
    SEEKRA_ASSERT(passed >= kCountedWindows && passed <= windows);
    return {D::lowest(passed - kCountedWindows, kCountedWindows, windows),
            D::lowest(passed - kGlancedWindows, kGlancedWindows, windows)};
}

// When a filter scan counts its anchors in the text (rankAnchorsByText):
// where at least paysFrom windows are left and, after a count that kept the
// anchors, not again before the scan has gone twice as far as the last wait
// (a quarter of paysFrom at first): text that widens the filter block after
// block pays for a few counts, and text that changes along the way is
// counted again soon after it has. English under a pattern the plan suits
// widened a filter every 70-250 KB, and each count found nothing to change.
//
// A count ranks at most `anchors` of a set's anchors: kCountedAnchors, or
// kFirstCounted for a filter that hands the region to the group-set scan
// when it widens. That scan does not depend on which bytes are rare, and a
// pair found further on kept it from taking over where the text soon belied
// the pair (C headers, a 32-byte pattern of a constant's name and value ran
// faster handed over than through the pairs that counts chose).
class AnchorCounting {
public:
    AnchorCounting(std::size_t paysFrom, std::size_t anchors) noexcept
        : paysFrom_(paysFrom), anchors_(anchors), wait_(paysFrom / 4) {}

    std::size_t anchors() const noexcept { return anchors_; }

    // At `position`, `left` windows before the region's far end.
    bool due(std::size_t position, std::size_t left) const noexcept {
        return position >= kCountedWindows && left >= paysFrom_ && position >= from_;
    }
    // Whether the filter compares the set in the text's order, not the plan's.
    bool ranked() const noexcept { return ranked_; }
    // After a count at `position` that ranked the anchors by the text, or
    // kept the plan's order: returns whether the filter's anchors changed.
    bool counted(std::size_t position, bool ranked) noexcept {
        const bool changed = ranked || ranked_;
        ranked_ = ranked;
        if (changed) {
            from_ = position;  // the next widening tells whether the change was right
            return true;
        }
        from_ = position + wait_;
        if (wait_ < kLongestWait) wait_ *= 2;
        return false;
    }

private:
    static constexpr std::size_t kLongestWait = std::size_t{1} << 30;
    std::size_t paysFrom_;
    std::size_t anchors_;
    std::size_t wait_;
    std::size_t from_ = 0;
    bool ranked_ = false;
};

// The counting of a record's filter scan: one that hands the region to the
// group-set scan when it widens ranks its first kFirstCounted anchors only.
inline AnchorCounting countingFor(const FindPattern& record, bool handsOverOnWidening) noexcept {
    return AnchorCounting(countingPaysFrom(record), handsOverOnWidening ? kFirstCounted : kCountedAnchors);
}

// Counts, at `position`, the windows `passed` of `text`, and tells whether
// the filter is to compare other anchors from there: the text's order of
// `planned`, written to `learned`, where it belies the plan's
// (counting.ranked() then), or the plan's again where it no longer does.
// Out of line: the scans' loops call it rarely, and keep their registers.
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE bool rankAnchorsByText(const std::uint8_t* text, AnchorSet& learned, AnchorCounting& counting,
                                           std::size_t position, const AnchorSet& planned, PassedWindows passed,
                                           const std::uint8_t* bytes) noexcept {
    const std::uint32_t counted =
        static_cast<std::uint32_t>(smaller(std::size_t{planned.distinct}, counting.anchors()));
    AnchorCounts counts{};
    bool rarer = false;
    if (counted > 2) {
        counts = countAnchors<V, IgnoreCase>(text, passed.glanced, kGlancedWindows, planned, counted);
        rarer = counts.rarerPair() &&
                rarerTogether<V, IgnoreCase>(text, passed.first, kCountedWindows, planned, counts);
    }
    if (!counting.counted(position, rarer)) return false;
    if (rarer) {
        learned = planned;
        reorderAnchors(learned, counts.order, counted, bytes, IgnoreCase);
    }
    return true;
}

// What a filter that has just widened, `position` windows into a region of
// `windows` in D's order, learns: the text's order of the plan's anchors,
// where counting is due (over the windows it passed last), after which it
// starts again from their pair where they changed; otherwise an anchor at
// `missed`, where that is not FilterWidth::kNoOffset. (A change of order
// makes the near misses' vote, taken through the other anchors, moot.) Out
// of line: the code of a change of anchors inside the filter scans' loops
// slowed a short pattern over a package list, where it never ran.
template <class V, bool IgnoreCase, class D, class Filter>
SEEKRA_NEVER_INLINE void learnOnWidening(Filter& filter, AnchorSet& learned, AnchorCounting& counting,
                                         FilterWidth& width, std::size_t position, std::size_t windows,
                                         const AnchorSet& planned, std::size_t missed, const std::uint8_t* bytes,
                                         [[maybe_unused]] const std::uint8_t* at) noexcept {
    if (counting.due(position, windows - position) &&
        rankAnchorsByText<V, IgnoreCase>(filter.text(), learned, counting, position, planned,
                                         passedWindows<D>(position, windows), bytes)) {
        if (counting.ranked()) SEEKRA_TRACE(RankedByText, at);
        filter = Filter(filter.text(), counting.ranked() ? learned : planned);
        width.startOver(position);
        return;
    }
    if (missed != FilterWidth::kNoOffset) {
        SEEKRA_TRACE(LearnedAnchor, at);
        learnAnchor(filter, learned, missed, width.most(), bytes, IgnoreCase);
    }
}

}  // namespace
}  // namespace seekra::vector
