// SPDX-License-Identifier: MIT
// The filter for patterns of few distinct values over text of the same few
// (ScanPlan::bitPlanes), for a trait that has bit planes: V::BitPlanes, with
//   kAvailable                whether the trait has them at all
//   kMostPlanes               the most planes it pays to test
//   kLanes                    blocks of 64 windows one step filters
//   kWindows, kReads          windows one step filters, and the bytes from
//                             its first window it reads (kWindows + 64)
//   readWords<P>(at, bits, words)
//                             the P planes of bits[0..P-1] of the kLanes + 1
//                             blocks from at, a word of 64 bits a block
//   kReadAhead                whether a step's words are read a step ahead
//   kBeforeGramSets           whether one plane is the faster filter for a
//                             pattern under kTwoValuedGramSetPatternLength
//   kFunnelShiftScans         whether the trait's planes are built apart, with
//                             funnel shifts, as funnelShiftForward<IgnoreCase>
//                             and funnelShiftBackward<IgnoreCase>, which the
//                             filter hands its planes to instead
//   candidates<P, Grouped>(needles, words, lanes)
//                             whether any window of a step whose P planes
//                             are in words has the pattern's bits at every
//                             tested offset, with them, 64 to a word, in
//                             lanes when so
//
// The filter scan hands a region over to it where its byte filter has widened
// to kBitPlaneAnchors: the bytes then keep passing windows, and the planes
// test sixteen offsets for about what four byte anchors cost. It runs for a
// stretch of kStretchReviews times reviewBlocks blocks and hands back, so
// that the byte filter, narrowed a step, finds out whether the text has got
// easier; where it has not, the byte filter widens again within a few
// blocks. (Widening again costs a few dozen failed candidates: after
// stretches of one review's blocks, 64 KiB, it took a tenth of the time over
// 0/1 text.)
//
// Candidates are verified and moved past as the filter scan's are, and
// charged to the search's comparison budget, which the filter scan passes.
//
// A step's words are stored, and loaded back into vectors when it is
// tested. On AVX-512 they are read a step ahead: a vector load waits for
// narrower stores of its bytes to complete, and the words moved through
// general registers instead cost a dozen instructions a plane. AVX2 loads
// them a word at a time, which the stores forward to; read ahead there, its
// steps ran slower ("Bit planes").
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "block_order.h"
#include "comparison_budget.h"
#include "find_pattern.h"
#include "inlining.h"
#include "invariant.h"
#include "plane_result.h"
#include "trait_check.h"
#include "trait_support.h"
#include "scan_plan.h"
#include "scan_view.h"
#include "two_way.h"
#include "tuning.h"
#include "verifier.h"

namespace seekra::vector {
namespace {

// The byte filter's width at which it hands over, the planes' stretch in
// reviews' worth of blocks (above), and when their failed candidates send
// the region back to the byte filter (tuning.h).
using tuning::kBitPlaneAnchors;
using tuning::kBlocksPerFailure;
using tuning::kFailuresToJudge;
using tuning::kStretchReviews;


// Whether the filter scan hands over to the planes here, on a trait that
// has them: the filter (its FilterWidth) has widened far enough and lets the
// planes try, the copy has bit planes the trait tests, and a few steps are
// left. Forwards from window next of text[0..n-1]; backwards below window
// limit, whose steps read up to 64 bytes above it.
template <class V, bool IgnoreCase, class Width>
bool bitPlanesFit(const FindPattern& record, const Width& width, std::size_t position) noexcept {
    if (width.anchors() < kBitPlaneAnchors || !width.planesAllowed(position)) return false;
    const std::uint32_t planes = record.plan.bitPlanes[IgnoreCase].planes;
    return planes != 0 && planes <= V::BitPlanes::kMostPlanes;
}

template <class V, bool IgnoreCase, class Width>
bool bitPlanesPayForward(const FindPattern& record, const Width& width, std::size_t next, std::size_t n) noexcept {
    return bitPlanesFit<V, IgnoreCase>(record, width, next) && next < n && n - next >= 4 * V::BitPlanes::kReads;
}

template <class V, bool IgnoreCase, class Width>
bool bitPlanesPayBackward(const FindPattern& record, const Width& width, std::size_t limit, std::size_t n) noexcept {
    const std::size_t windows = n - record.length + 1;
    return bitPlanesFit<V, IgnoreCase>(record, width, windows - limit) && limit >= 4 * V::BitPlanes::kWindows &&
           limit + (V::BitPlanes::kReads - V::BitPlanes::kWindows) <= n;
}

// The words of the step being tested and, where the trait reads ahead
// (Planes::kReadAhead), of the one after it.
template <class Planes, unsigned P, bool Grouped>
class PlaneSteps {
public:
    PlaneSteps(const BitPlaneNeedles& needles, const std::uint8_t* first) noexcept : needles_(needles) {
        if constexpr (Planes::kReadAhead) {
            read(first);
            ahead_ ^= 1;
        }
    }

    // Whether any window of the step from at passes, with the step after it
    // (null where none is to come).
    SEEKRA_ALWAYS_INLINE bool candidates(const std::uint8_t* at, const std::uint8_t* following,
                                         std::uint64_t (&lanes)[Planes::kLanes]) noexcept {
        if constexpr (Planes::kReadAhead) {
            if (following != nullptr) read(following);
        } else {
            read(at);
            ahead_ ^= 1;
        }
        const bool any = Planes::template candidates<P, Grouped>(needles_, words_[ahead_ ^ 1], lanes);
        if constexpr (Planes::kReadAhead) ahead_ ^= 1;
        return any;
    }

private:
    SEEKRA_ALWAYS_INLINE void read(const std::uint8_t* at) noexcept {
        Planes::template readWords<P>(at, needles_.bit, words_[ahead_]);
    }

    const BitPlaneNeedles& needles_;
    alignas(64) std::uint64_t words_[2][P][kPlaneWords];
    unsigned ahead_ = 0;
};

// From window `from` of text[0..n-1] on, for a stretch of kStretchReviews
// times the plan's review blocks, over P planes.
template <class V, bool IgnoreCase, unsigned P, bool Grouped>
SEEKRA_ALWAYS_INLINE PlaneResult planesForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                               std::size_t from, ComparisonBudget budget) noexcept {
    using Planes = typename V::BitPlanes;
    const std::size_t m = record.length;
    const std::size_t windows = n - m + 1;
    const ScanView<IgnoreCase> view(record, record.forwardSkip, record.forwardSkipIC);
    const Verifier<V, IgnoreCase> verifier(text, n, view.bytes, record.plan, m);
    const BitPlanes& plan = record.plan.bitPlanes[IgnoreCase];
    const BitPlaneNeedles needles(plan, view.bytes);
    const std::size_t start = from;
    std::size_t failures = 0;
    const std::size_t stretch = kStretchReviews * record.plan.reviewBlocks * V::kWidth;
    std::size_t next = from;  // the lowest window that may still match
    std::size_t at = from;
    SEEKRA_ASSERT(at + Planes::kReads <= n);  // the bitPlanesPayForward bound
    PlaneSteps<Planes, P, Grouped> steps(needles, text + at);
    for (; at + Planes::kReads <= n && at - start < stretch; at += Planes::kWindows) {
        const std::size_t following = at + Planes::kWindows;
        std::uint64_t lanes[Planes::kLanes];
        if (!steps.candidates(text + at, following + Planes::kReads <= n ? text + following : nullptr, lanes)) {
            continue;
        }
        for (std::size_t k = 0; k < Planes::kLanes; ++k) {
            for (std::uint64_t word = lanes[k]; word != 0; word &= word - 1) {
                const std::size_t window = at + 64 * k + static_cast<std::size_t>(__builtin_ctzll(word));
                if (window < next) continue;
                if (window >= windows) return {PlaneOutcome::Finished, nullptr, 0, budget};
                const std::size_t i = verifier.mismatchFromTop(window);
                if (i == 0) return {PlaneOutcome::Finished, text + window, 0, budget};
                budget.spend(m - i + 1 + ComparisonBudget::kPerCandidate);
                if (budget.handsOverAt<Up>(text + window)) {
                    SEEKRA_ASSERT(window + m <= n);
                    return {PlaneOutcome::Finished,
                            twoWayScanForward<IgnoreCase>(view.bytes, static_cast<std::uint32_t>(m), text + window,
                                                          static_cast<std::uint32_t>(n - window)),
                            0, budget};
                }
                // The portable scan's move, as the filter scan makes it.
                const std::uint8_t t = view.fold(text[window + i - 1]);
                next = window + i + (view.skip[t] > m - i + 1 ? view.skip[t] : m - i + 1) - m;
                if (++failures >= kFailuresToJudge && failures * kBlocksPerFailure * 64 > next - start) {
                    return {PlaneOutcome::Lost, nullptr, next, budget};
                }
            }
        }
    }
    if (at > next) next = at;
    if (next >= windows) return {PlaneOutcome::Finished, nullptr, 0, budget};
    return {PlaneOutcome::StretchEnded, nullptr, next, budget};
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE PlaneResult bitPlaneScanForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                                    std::size_t from, ComparisonBudget budget) noexcept {
    const BitPlanes& planes = record.plan.bitPlanes[IgnoreCase];
    if constexpr (V::BitPlanes::kMostPlanes > 1) {
        if (planes.planes == 2) {
            return planes.grouped ? planesForward<V, IgnoreCase, 2, true>(record, text, n, from, budget)
                                  : planesForward<V, IgnoreCase, 2, false>(record, text, n, from, budget);
        }
    }
    return planes.grouped ? planesForward<V, IgnoreCase, 1, true>(record, text, n, from, budget)
                          : planesForward<V, IgnoreCase, 1, false>(record, text, n, from, budget);
}

// The mirror: from the windows below window `below` of text[0..n-1] down; a
// step filters the kWindows windows below its top and reads up to 64 bytes
// above them, which the caller leaves room for (below + 64 <= n).
template <class V, bool IgnoreCase, unsigned P, bool Grouped>
SEEKRA_ALWAYS_INLINE PlaneResult planesBackward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                                std::size_t below, ComparisonBudget budget) noexcept {
    using Planes = typename V::BitPlanes;
    const std::size_t m = record.length;
    [[maybe_unused]] const std::size_t windows = n - m + 1;
    SEEKRA_ASSERT(below <= windows && below + (Planes::kReads - Planes::kWindows) <= n);
    const ScanView<IgnoreCase> view(record, record.backwardSkip, record.backwardSkipIC);
    const Verifier<V, IgnoreCase> verifier(text, n, view.bytes, record.plan, m);
    const BitPlanes& plan = record.plan.bitPlanes[IgnoreCase];
    const BitPlaneNeedles needles(plan, view.bytes);
    const std::size_t start = below;
    std::size_t failures = 0;
    const std::size_t stretch = kStretchReviews * record.plan.reviewBlocks * V::kWidth;
    std::size_t limit = below;  // windows below it may still match
    std::size_t top = below;    // the step filters the windows below top
    SEEKRA_ASSERT(top >= Planes::kWindows);  // the bitPlanesPayBackward bound
    PlaneSteps<Planes, P, Grouped> steps(needles, text + (top - Planes::kWindows));
    for (; top >= Planes::kWindows && start - top < stretch; top -= Planes::kWindows) {
        const std::size_t at = top - Planes::kWindows;
        SEEKRA_ASSERT(at + Planes::kReads <= n);  // and so the step below it
        std::uint64_t lanes[Planes::kLanes];
        if (!steps.candidates(text + at, at >= Planes::kWindows ? text + (at - Planes::kWindows) : nullptr, lanes)) {
            continue;
        }
        for (std::size_t k = Planes::kLanes; k-- > 0;) {
            for (std::uint64_t word = lanes[k]; word != 0;) {
                const unsigned high = 63u - static_cast<unsigned>(__builtin_clzll(word));
                word &= ~(std::uint64_t{1} << high);
                const std::size_t window = at + 64 * k + high;
                if (window >= limit) continue;
                const std::size_t j = verifier.mismatchFromBottom(window);
                if (j == m) return {PlaneOutcome::Finished, text + window, 0, budget};
                budget.spend(j + 1 + ComparisonBudget::kPerCandidate);
                if (budget.handsOverAt<Down>(text + window)) {
                    SEEKRA_ASSERT(window + m <= n);
                    return {PlaneOutcome::Finished,
                            twoWayScanBackward<IgnoreCase>(view.bytes, static_cast<std::uint32_t>(m),
                                                           text + (window + m - 1),
                                                           static_cast<std::uint32_t>(window + m)),
                            0, budget};
                }
                const std::uint8_t t = view.fold(text[window + j]);
                const std::size_t shift = (view.skip[t] > j + 1 ? view.skip[t] : j + 1) - j;
                if (shift > window) return {PlaneOutcome::Finished, nullptr, 0, budget};
                limit = window - shift + 1;
                if (++failures >= kFailuresToJudge && failures * kBlocksPerFailure * 64 > start - limit) {
                    return {PlaneOutcome::Lost, nullptr, limit, budget};
                }
            }
        }
    }
    if (top < limit) limit = top;
    if (limit == 0) return {PlaneOutcome::Finished, nullptr, 0, budget};
    return {PlaneOutcome::StretchEnded, nullptr, limit, budget};
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE PlaneResult bitPlaneScanBackward(const FindPattern& record, const std::uint8_t* text,
                                                     std::size_t n, std::size_t below,
                                                     ComparisonBudget budget) noexcept {
    const BitPlanes& planes = record.plan.bitPlanes[IgnoreCase];
    if constexpr (V::BitPlanes::kMostPlanes > 1) {
        if (planes.planes == 2) {
            return planes.grouped ? planesBackward<V, IgnoreCase, 2, true>(record, text, n, below, budget)
                                  : planesBackward<V, IgnoreCase, 2, false>(record, text, n, below, budget);
        }
    }
    return planes.grouped ? planesBackward<V, IgnoreCase, 1, true>(record, text, n, below, budget)
                          : planesBackward<V, IgnoreCase, 1, false>(record, text, n, below, budget);
}

// Where the filter scan hands over: to the planes of this build, or of the
// build with funnel shifts on a trait whose planes are built so.
template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE PlaneResult handOverToPlanesForward(const FindPattern& record, const std::uint8_t* text,
                                                         std::size_t n, std::size_t from,
                                                         ComparisonBudget budget) noexcept {
    if constexpr (V::BitPlanes::kFunnelShiftScans) {
        return V::BitPlanes::template funnelShiftForward<IgnoreCase>(record, text, n, from, budget);
    } else {
        return bitPlaneScanForward<V, IgnoreCase>(record, text, n, from, budget);
    }
}

template <class V, bool IgnoreCase>
SEEKRA_ALWAYS_INLINE PlaneResult handOverToPlanesBackward(const FindPattern& record, const std::uint8_t* text,
                                                          std::size_t n, std::size_t below,
                                                          ComparisonBudget budget) noexcept {
    if constexpr (V::BitPlanes::kFunnelShiftScans) {
        return V::BitPlanes::template funnelShiftBackward<IgnoreCase>(record, text, n, below, budget);
    } else {
        return bitPlaneScanBackward<V, IgnoreCase>(record, text, n, below, budget);
    }
}

}  // namespace
}  // namespace seekra::vector
