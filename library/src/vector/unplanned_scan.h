// SPDX-License-Identifier: MIT
// The scans of a record that has no plan: for a one-shot search of a short
// region, where planning the anchors and the compare layout would cost more
// than the scan it speeds up. Each block of windows is filtered by the
// pattern's first and last byte, and each window that passes is verified.
// Nothing is read from the record but its length and the copy the search
// compares.
//
// On a trait with masked loads, every load reads only the region's and the
// copy's bytes, and a region of any length is filtered in blocks of its
// lanes. Without them, the loads lie wholly inside the region, as in the
// vector scans (the last block ends at the region's end), the pattern is
// laid out on the stack as a plan lays it out for the vector scans' Verifier,
// and a region with fewer windows than a block goes to the narrower trait's
// unplanned scan, or to the portable scan below the narrowest.
//
// A block's candidates are verified one by one, in the order the search
// returns them, each in ceil(m / width) compares, and meant for regions of a
// few blocks (exports.cpp plans no record for those alone). Each failed one
// is charged its m bytes (UnplannedBudget): in those regions the charge never
// reaches the budget, and in a longer one the two-way scan takes over where
// it does.
//
// Included by vector_scan.h; internal linkage, as everything there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "block_order.h"
#include "byte_scan.h"
#include "comparison_budget.h"
#include "find_pattern.h"
#include "invariant.h"
#include "portable_scan.h"
#include "scan_plan.h"
#include "scan_view.h"
#include "two_way.h"
#include "verifier.h"

namespace seekra::vector {
namespace {

// The unplanned scans' bound (comparison_budget.h): the m bytes of each
// failed candidate against kUnplannedPerByte a window moved, and m.
class UnplannedBudget {
public:
    explicit UnplannedBudget(std::size_t m) noexcept : m_(m) {}
    // Charges a failed candidate, `moved` windows from where the scan
    // started; whether the budget is now spent.
    bool exhaustedAfterFailure(std::size_t moved) noexcept {
        spent_ += m_;
        return spent_ > ComparisonBudget::kUnplannedPerByte * moved + m_;
    }

private:
    std::uint64_t spent_ = 0;
    std::size_t m_;
};

template <class V, bool IgnoreCase>
typename V::Needle unplannedNeedle(std::uint8_t byte) noexcept {
    // As the plan's anchors: a folded letter matches either case once the
    // text byte's case bit is set.
    const bool letter = IgnoreCase && byte >= 'A' && byte <= 'Z';
    return V::needle(letter ? static_cast<std::uint8_t>(byte | 0x20) : byte, letter ? 0x20 : 0);
}

// The windows of block + 0 .. block + lanes - 1 whose first and last byte are
// the pattern's.
template <class V, bool IgnoreCase>
typename V::Mask unplannedCandidates(const std::uint8_t* text, std::size_t block, std::size_t lanes,
                                     std::size_t m, const typename V::Needle& first,
                                     const typename V::Needle& last) noexcept {
    const typename V::Mask live = V::keepBelow(lanes);
    return V::template equalWithin<IgnoreCase>(text + block, first, live) &
           V::template equalWithin<IgnoreCase>(text + block + m - 1, last, live);
}

// Whether the m bytes at `at` are the pattern's, a vector's width at a time;
// `lastPart` keeps the lanes of the last, partial or whole, step.
template <class V, bool IgnoreCase>
bool unplannedMatch(const std::uint8_t* at, const std::uint8_t* bytes, std::size_t m,
                    typename V::Mask lastPart) noexcept {
    std::size_t k = 0;
    for (; m - k > V::kWidth; k += V::kWidth) {
        if (V::template differ<IgnoreCase>(at + k, bytes + k) != 0) return false;
    }
    return V::template differWithin<IgnoreCase>(at + k, bytes + k, lastPart) == 0;
}

template <class V>
typename V::Mask lastPartOf(std::size_t m) noexcept {
    return V::keepBelow((m - 1) % V::kWidth + 1);
}

template <class N, bool IgnoreCase>
const std::uint8_t* unplannedScanForward(const FindPattern& record, const std::uint8_t* text,
                                         std::uint32_t count) noexcept;
template <class N, bool IgnoreCase>
const std::uint8_t* unplannedScanBackward(const FindPattern& record, const std::uint8_t* end,
                                          std::uint32_t count) noexcept;

// The unplanned scan of trait N in D's order, from `origin` (the region's
// first byte forwards, its last backwards).
template <class N, bool IgnoreCase, class D>
const std::uint8_t* unplannedScanOn(const FindPattern& record, const std::uint8_t* origin,
                                    std::uint32_t count) noexcept {
    if constexpr (D::kBackward) return unplannedScanBackward<N, IgnoreCase>(record, origin, count);
    else return unplannedScanForward<N, IgnoreCase>(record, origin, count);
}

// With masked loads, on the trait's short-region lanes (V::ShortRegions):
// where a mask does not fit a general register, its narrower form, as for a
// planned short region. Such a trait's masks have one bit a lane. Blocks in
// D's order, the last one partial.
template <class V, bool IgnoreCase, class D>
const std::uint8_t* maskedUnplannedScan(const FindPattern& record, const std::uint8_t* origin,
                                        std::uint32_t count) noexcept {
    using S = typename V::ShortRegions;
    constexpr std::size_t W = S::kWidth;
    const std::size_t m = record.length;
    const std::size_t n = count;
    if (m == 0 || m > n) return nullptr;
    // The region's first byte: the first window of its one window of n bytes.
    const std::uint8_t* text = D::Direction::firstWindow(origin, n);
    const std::uint8_t* bytes = bytesOf<IgnoreCase>(record);
    const typename S::Needle first = unplannedNeedle<S, IgnoreCase>(bytes[0]);
    const typename S::Needle last = unplannedNeedle<S, IgnoreCase>(bytes[m - 1]);
    const typename S::Mask lastPart = lastPartOf<S>(m);
    const std::size_t windows = n - m + 1;
    UnplannedBudget budget(m);
    for (std::size_t passed = 0; passed < windows;) {
        const std::size_t lanes = windows - passed < W ? windows - passed : W;
        const std::size_t block = D::lowest(passed, lanes, windows);
        SEEKRA_ASSERT(block + lanes - 1 + m <= n);
        typename S::Mask candidates = unplannedCandidates<S, IgnoreCase>(text, block, lanes, m, first, last);
        for (; candidates != 0; candidates = D::template past<S>(candidates, D::template nearest<S>(candidates))) {
            const std::size_t window = block + D::template nearest<S>(candidates);
            if (unplannedMatch<S, IgnoreCase>(text + window, bytes, m, lastPart)) return text + window;
            if (budget.exhaustedAfterFailure(D::window(window, windows))) {
                return D::template twoWayFrom<IgnoreCase>(bytes, m, text, n, window);
            }
        }
        passed += lanes;
    }
    return nullptr;
}

template <class V, bool IgnoreCase>
typename V::Mask blockCandidates(const std::uint8_t* at, std::size_t m, const typename V::Needle& first,
                                 const typename V::Needle& last) noexcept {
    return V::bits(V::template equal<IgnoreCase>(at, first)) & V::bits(V::template equal<IgnoreCase>(at + m - 1, last));
}

// Without them: whole blocks in D's order, the last one (forwards ending
// with the last window, backwards starting with the first) overlapping the
// one before, whose windows are not looked at again.
template <class V, bool IgnoreCase, class D>
const std::uint8_t* blockUnplannedScan(const FindPattern& record, const std::uint8_t* origin,
                                       std::uint32_t count) noexcept {
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    const std::size_t n = count;
    if (m == 0 || m > n) return nullptr;
    const std::size_t windows = n - m + 1;
    if (windows < W) return unplannedScanOn<typename V::Narrower, IgnoreCase, D>(record, origin, count);
    const std::uint8_t* text = D::Direction::firstWindow(origin, n);
    const std::uint8_t* bytes = bytesOf<IgnoreCase>(record);
    // The plan's layout of the pattern, for a compare of a window near the
    // region's end; a longer pattern is compared over the copy itself.
    std::uint8_t head[ScanPlan::kHeadBytes], tail[ScanPlan::kHeadBytes];
    if (m <= W) layOutHeadAndTail(bytes, m, head, tail);
    const Verifier<V, IgnoreCase> verifier(text, n, bytes, head, tail, m);
    const typename V::Needle first = unplannedNeedle<V, IgnoreCase>(bytes[0]);
    const typename V::Needle last = unplannedNeedle<V, IgnoreCase>(bytes[m - 1]);
    UnplannedBudget budget(m);
    for (std::size_t passed = 0; passed < windows;) {
        const std::size_t edge = D::boundary(passed, windows);
        const std::size_t block = D::template blockAhead<W>(edge, windows);
        SEEKRA_ASSERT(block + W - 1 + m <= n);
        typename V::Mask candidates = blockCandidates<V, IgnoreCase>(text + block, m, first, last) &
                                      D::template onward<V>(D::window(passed, windows) - block);
        for (; candidates != 0; candidates = D::template past<V>(candidates, D::template nearest<V>(candidates))) {
            const std::size_t window = block + D::template nearest<V>(candidates);
            if (D::matches(verifier, window, m)) return text + window;
            if (budget.exhaustedAfterFailure(D::window(window, windows))) {
                return D::template twoWayFrom<IgnoreCase>(bytes, m, text, n, window);
            }
        }
        passed = D::template blockAt<W>(block, windows) + W;
    }
    return nullptr;
}

// The unplanned scans of trait N, the portable ones below the narrowest.
template <class N, bool IgnoreCase>
const std::uint8_t* unplannedScanForward(const FindPattern& record, const std::uint8_t* text,
                                         std::uint32_t count) noexcept {
    if constexpr (std::is_same_v<N, PortableScan>) {
        return portableScanForward<IgnoreCase>(record, text, count);
    } else {
        SEEKRA_TRACE(Unplanned, text);
        if constexpr (N::kMaskedLoads) return maskedUnplannedScan<N, IgnoreCase, Up>(record, text, count);
        else return blockUnplannedScan<N, IgnoreCase, Up>(record, text, count);
    }
}

template <class N, bool IgnoreCase>
const std::uint8_t* unplannedScanBackward(const FindPattern& record, const std::uint8_t* end,
                                          std::uint32_t count) noexcept {
    if constexpr (std::is_same_v<N, PortableScan>) {
        return portableScanBackward<IgnoreCase>(record, end, count);
    } else {
        SEEKRA_TRACE(Unplanned, count >= record.length ? end - (record.length - 1) : end);
        if constexpr (N::kMaskedLoads) return maskedUnplannedScan<N, IgnoreCase, Down>(record, end, count);
        else return blockUnplannedScan<N, IgnoreCase, Down>(record, end, count);
    }
}

}  // namespace
}  // namespace seekra::vector
