// SPDX-License-Identifier: MIT
// The scans of a one-byte pattern over a vector trait V (the trait contract
// is in vector_scan.h): one compare a block, nothing else. A record of a
// one-byte pattern is planned straight to these (a forward exact one to the C
// library's memchr instead where that is known to be as fast, scan_plan.cpp);
// the vector scans send one here too, for a caller that runs a path's scans
// on a record itself.
//
// A search that resumes after a match (counting, listing every match) is the
// common use of a one-byte pattern, and there the next match is usually a few
// dozen bytes on: most calls end in the first block or the four after it. So
// these look at the first block, then the next four one at a time (each a
// result as soon as it is known), before the loop over four blocks at once
// that reads a long region at full speed and, once one of them has a match,
// finds which without loading them again. The blocks after the first are
// aligned, so that none of their loads straddles two cache lines.
//
// Every load lies wholly inside the region, as in the vector scans. A region
// shorter than a block is compared in one masked load where V has them, and
// goes down to the narrower trait otherwise; below the narrowest, to the C
// library's byte search for an exact pattern and to the portable scan for a
// case-insensitive one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "block_order.h"
#include "find_pattern.h"
#include "inlining.h"
#include "invariant.h"
#include "portable_scan.h"
#include "trait_support.h"
#include "tuning.h"

namespace seekra::vector {
namespace {

// How many blocks after the first are compared one at a time (tuning.h).
using tuning::kByteBlocksOneByOne;

// The first of four blocks' masks, in the scan's order, with a lane set (the
// last if none has), computed rather than branched to.
template <class Mask>
std::size_t firstOfFour(const Mask (&masks)[4]) noexcept {
    const unsigned holding = unsigned{masks[0] != 0} | unsigned{masks[1] != 0} << 1 | unsigned{masks[2] != 0} << 2 | 8u;
    return static_cast<std::size_t>(__builtin_ctz(holding));
}

// On a trait with masked loads (AVX-512BW), the first block the narrower
// trait would compare (the last, backwards), before the trait's own: a
// compare into a mask register and the move out of it take longer to give
// their result than a compare and a movemask, and most calls end there
// (counting the spaces of English text). The trait's own first block then
// compares those bytes again, which
// costs a compare and no branch.
template <class N, bool IgnoreCase>
typename N::Mask firstNarrowerBlock(const std::uint8_t* at, const AnchorSet& anchor) noexcept {
    return N::bits(N::template equal<IgnoreCase>(at, N::needle(anchor.value[0], anchor.caseBit[0])));
}

template <class V, bool IgnoreCase>
const std::uint8_t* byteScanForward(const FindPattern& record, const std::uint8_t* text, std::uint32_t count) noexcept;
template <class V, bool IgnoreCase>
const std::uint8_t* byteScanBackward(const FindPattern& record, const std::uint8_t* end, std::uint32_t count) noexcept;

// A region of 1 to kWidth - 1 bytes, text[0..n-1], searched from the end the
// scan starts at: in one masked compare where V has masked loads (on the
// lanes of V::ShortRegions where those are fewer and suffice), by the
// narrower trait's scan otherwise.
template <class V, bool IgnoreCase, bool Backward>
const std::uint8_t* shortByteRegion(const FindPattern& record, const std::uint8_t* text, std::size_t n) noexcept {
    SEEKRA_ASSERT(n >= 1 && n < V::kWidth);
    if constexpr (V::kMaskedLoads) {
        using S = typename V::ShortRegions;
        if constexpr (!std::is_same_v<S, V>) {
            if (n < S::kWidth) return shortByteRegion<S, IgnoreCase, Backward>(record, text, n);
        }
        const AnchorSet& anchor = record.plan.anchors[IgnoreCase];
        const typename V::Mask mask = V::template equalWithin<IgnoreCase>(
            text, V::needle(anchor.value[0], anchor.caseBit[0]), V::keepBelow(n));
        if (mask == 0) return nullptr;
        return text + (Backward ? V::highest(mask) : V::lowest(mask));
    } else if constexpr (Backward) {
        return byteScanBackward<typename V::Narrower, IgnoreCase>(record, text + (n - 1), static_cast<std::uint32_t>(n));
    } else {
        return byteScanForward<typename V::Narrower, IgnoreCase>(record, text, static_cast<std::uint32_t>(n));
    }
}

// The scan of text[0 .. n-1], n >= 1, in D's order (block_order.h). The
// two orders differ only in where the blocks after the first lie: the first
// is the region's first W bytes forwards and its last W backwards, and the
// blocks after it begin (forwards) or end (backwards) at the aligned boundary
// past it, W - D::pastAligned bytes into the region from the end the scan
// starts at; from there on each step is D's.
template <class V, bool IgnoreCase, class D>
SEEKRA_ALWAYS_INLINE const std::uint8_t* byteScan(const FindPattern& record, const std::uint8_t* text,
                                                  std::size_t n) noexcept {
    constexpr std::size_t W = V::kWidth;
    SEEKRA_TRACE(ByteScan, D::traced(text, n, 1));
    if (n < W) return shortByteRegion<V, IgnoreCase, D::kBackward>(record, text, n);
    const AnchorSet& anchor = record.plan.anchors[IgnoreCase];
    const typename V::Needle needle = V::needle(anchor.value[0], anchor.caseBit[0]);
    const auto equal = [&](std::size_t block) {
        SEEKRA_ASSERT(block + W <= n);
        return V::template equal<IgnoreCase>(text + block, needle);
    };
    if constexpr (V::kMaskedLoads) {
        using N = typename V::Narrower;
        // Backwards the block is a constant step from the caller's end, and
        // its match one add from the compare.
        const std::uint8_t* const headBlock = text + D::template block<N::kWidth>(0, n);
        const typename N::Mask head = firstNarrowerBlock<N, IgnoreCase>(headBlock, anchor);
        if (head != 0) return headBlock + D::template nearest<N>(head);
    }
    const std::size_t firstBlock = D::template block<W>(0, n);
    const typename V::Mask first = V::bits(equal(firstBlock));
    if (first != 0) return text + firstBlock + D::template nearest<V>(first);
    // The bytes passed hold no match; the blocks ahead of edge are aligned.
    // The scan moves edge itself, not the count passed, so that the loops
    // step one register backwards as forwards.
    std::size_t edge = D::boundary(W - D::template pastAligned<W>(text + firstBlock), n);
    const auto ahead = [&](std::size_t at) { return n - D::boundary(at, n); };  // bytes ahead of an edge
    // Shorter regions than these blocks finish in the last loops, which
    // take a block at a time: the count of these is then a constant, and
    // they are compared without a loop around them.
    if (ahead(edge) >= kByteBlocksOneByOne * W) {
#pragma GCC unroll 4
        for (std::size_t k = 0; k < kByteBlocksOneByOne; ++k, edge = D::advanced(edge, W)) {
            const std::size_t block = D::template nthAhead<W>(edge, 0);
            const typename V::Mask mask = V::bits(equal(block));
            if (mask != 0) return text + block + D::template nearest<V>(mask);
        }
    }
    for (; ahead(edge) >= 4 * W; edge = D::advanced(edge, 4 * W)) {
        const auto a = equal(D::template nthAhead<W>(edge, 0)), b = equal(D::template nthAhead<W>(edge, 1));
        const auto c = equal(D::template nthAhead<W>(edge, 2)), d = equal(D::template nthAhead<W>(edge, 3));
        if (!V::none(V::either(a, b), V::either(c, d))) {
            const typename V::Mask masks[4] = {V::bits(a), V::bits(b), V::bits(c), V::bits(d)};
            const std::size_t k = firstOfFour(masks);
            return text + D::template nthAhead<W>(edge, k) + D::template nearest<V>(masks[k]);
        }
    }
    for (; ahead(edge) > W; edge = D::advanced(edge, W)) {
        const std::size_t block = D::template nthAhead<W>(edge, 0);
        const typename V::Mask mask = V::bits(equal(block));
        if (mask != 0) return text + block + D::template nearest<V>(mask);
    }
    if (ahead(edge) == 0) return nullptr;
    // The last block ends at the region's far end; its lanes behind edge
    // were compared already.
    const std::size_t block = D::template blockAhead<W>(edge, n);
    const std::size_t firstAhead = D::window(D::boundary(edge, n), n);
    const typename V::Mask mask = V::bits(equal(block)) & D::template onward<V>(firstAhead - block);
    return mask != 0 ? text + block + D::template nearest<V>(mask) : nullptr;
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* byteScanForward(const FindPattern& record, const std::uint8_t* text,
                                                        std::uint32_t count) noexcept {
    if (count == 0) return nullptr;  // the region may be a null pointer then
    if constexpr (std::is_same_v<V, PortableScan>) {
        if constexpr (IgnoreCase) return portableScanForward<true>(record, text, count);
        else return cLibraryByteScanForward(record, text, count);
    } else {
        return byteScan<V, IgnoreCase, Up>(record, text, count);
    }
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* byteScanBackward(const FindPattern& record, const std::uint8_t* end,
                                                         std::uint32_t count) noexcept {
    if (count == 0) return nullptr;
    if constexpr (std::is_same_v<V, PortableScan>) {
        if constexpr (IgnoreCase) return portableScanBackward<true>(record, end, count);
        else return cLibraryByteScanBackward(record, end, count);
    } else {
        // In size_t, so that the scan's addresses fold into steps from end.
        const std::size_t n = count;
        return byteScan<V, IgnoreCase, Down>(record, end - (n - 1), n);
    }
}

}  // namespace
}  // namespace seekra::vector
