// SPDX-License-Identifier: MIT
// The scans of a record that has no plan, on a vector trait with masked loads:
// for a one-shot search of a short region, where planning the anchors and the
// compare layout would cost more than the scan it speeds up. Each block of
// windows is filtered by the pattern's first and last byte, and each window
// that passes is verified, all with loads that read only the region's and the
// copy's bytes. Nothing is read from the record but its length and the copy
// the search compares.
//
// A block's candidates are verified one by one, in the order the search
// returns them, each in ceil(m / width) compares: the work is bounded by the
// region's size, without a comparison budget, and is meant for regions of a
// few blocks (exports.cpp plans no record for those alone).
//
// Included by vector_scan.h; internal linkage, as everything there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "find_pattern.h"
#include "invariant.h"
#include "scan_view.h"

namespace seekra::vector {
namespace {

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

// On the trait's short-region lanes (V::ShortRegions): where a mask does not
// fit a general register, its narrower form, as for a planned short region.
template <class V, bool IgnoreCase>
const std::uint8_t* unplannedScanForward(const FindPattern& record, const std::uint8_t* text,
                                         std::uint32_t count) noexcept {
    using S = typename V::ShortRegions;
    constexpr std::size_t W = S::kWidth;
    const std::size_t m = record.length;
    const std::size_t n = count;
    if (m == 0 || m > n) return nullptr;
    const std::uint8_t* bytes = bytesOf<IgnoreCase>(record);
    const typename S::Needle first = unplannedNeedle<S, IgnoreCase>(bytes[0]);
    const typename S::Needle last = unplannedNeedle<S, IgnoreCase>(bytes[m - 1]);
    const typename S::Mask lastPart = lastPartOf<S>(m);
    const std::size_t windows = n - m + 1;
    for (std::size_t block = 0; block < windows; block += W) {
        const std::size_t lanes = windows - block < W ? windows - block : W;
        SEEKRA_ASSERT(block + lanes - 1 + m <= n);
        typename S::Mask candidates = unplannedCandidates<S, IgnoreCase>(text, block, lanes, m, first, last);
        for (; candidates != 0; candidates &= candidates - 1) {
            const std::size_t window = block + S::lowest(candidates);
            if (unplannedMatch<S, IgnoreCase>(text + window, bytes, m, lastPart)) return text + window;
        }
    }
    return nullptr;
}

// The mirror: blocks from the region's end down, the highest window first.
template <class V, bool IgnoreCase>
const std::uint8_t* unplannedScanBackward(const FindPattern& record, const std::uint8_t* end,
                                          std::uint32_t count) noexcept {
    using S = typename V::ShortRegions;
    constexpr std::size_t W = S::kWidth;
    const std::size_t m = record.length;
    const std::size_t n = count;
    if (m == 0 || m > n) return nullptr;
    const std::uint8_t* text = end - (n - 1);  // the region's first byte
    const std::uint8_t* bytes = bytesOf<IgnoreCase>(record);
    const typename S::Needle first = unplannedNeedle<S, IgnoreCase>(bytes[0]);
    const typename S::Needle last = unplannedNeedle<S, IgnoreCase>(bytes[m - 1]);
    const typename S::Mask lastPart = lastPartOf<S>(m);
    for (std::size_t top = n - m + 1; top > 0;) {
        const std::size_t lanes = top < W ? top : W;
        const std::size_t block = top - lanes;
        SEEKRA_ASSERT(block + lanes - 1 + m <= n);
        typename S::Mask candidates = unplannedCandidates<S, IgnoreCase>(text, block, lanes, m, first, last);
        while (candidates != 0) {
            const std::size_t lane = S::highest(candidates);
            const std::size_t window = block + lane;
            if (unplannedMatch<S, IgnoreCase>(text + window, bytes, m, lastPart)) return text + window;
            candidates ^= typename S::Mask{1} << lane;
        }
        top = block;
    }
    return nullptr;
}

}  // namespace
}  // namespace seekra::vector
