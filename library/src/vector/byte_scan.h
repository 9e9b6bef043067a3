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

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* byteScanForward(const FindPattern& record, const std::uint8_t* text,
                                                        std::uint32_t count) noexcept {
    if (count == 0) return nullptr;  // the region may be a null pointer then
    if constexpr (std::is_same_v<V, PortableScan>) {
        if constexpr (IgnoreCase) return portableScanForward<true>(record, text, count);
        else return cLibraryByteScanForward(record, text, count);
    } else {
        constexpr std::size_t W = V::kWidth;
        const std::size_t n = count;
        SEEKRA_TRACE(ByteScan, text);
        if (n < W) return shortByteRegion<V, IgnoreCase, false>(record, text, n);
        const AnchorSet& anchor = record.plan.anchors[IgnoreCase];
        const typename V::Needle needle = V::needle(anchor.value[0], anchor.caseBit[0]);
        const auto equal = [&](std::size_t block) {
            SEEKRA_ASSERT(block + W <= n);
            return V::template equal<IgnoreCase>(text + block, needle);
        };
        if constexpr (V::kMaskedLoads) {
            using N = typename V::Narrower;
            const typename N::Mask head = firstNarrowerBlock<N, IgnoreCase>(text, anchor);
            if (head != 0) return text + N::lowest(head);
        }
        const typename V::Mask first = V::bits(equal(0));
        if (first != 0) return text + V::lowest(first);
        // Bytes below next hold no match; next is the first aligned offset
        // past 0, at most W.
        std::size_t next = W - reinterpret_cast<std::uintptr_t>(text) % W;
        // Shorter regions than these blocks finish in the last loop, which
        // takes a block at a time: the count of these is then a constant,
        // and they are compared without a loop around them.
        if (next + kByteBlocksOneByOne * W <= n) {
#pragma GCC unroll 4
            for (std::size_t k = 0; k < kByteBlocksOneByOne; ++k, next += W) {
                const typename V::Mask mask = V::bits(equal(next));
                if (mask != 0) return text + next + V::lowest(mask);
            }
        }
        for (; next + 4 * W <= n; next += 4 * W) {
            const auto a = equal(next), b = equal(next + W);
            const auto c = equal(next + 2 * W), d = equal(next + 3 * W);
            if (!V::none(V::either(a, b), V::either(c, d))) {
                const typename V::Mask masks[4] = {V::bits(a), V::bits(b), V::bits(c), V::bits(d)};
                const std::size_t k = firstOfFour(masks);
                return text + next + k * W + V::lowest(masks[k]);
            }
        }
        for (;;) {
            if (next >= n) return nullptr;
            // The last block ends at the region's end; its lanes below next
            // were compared already.
            const std::size_t block = next + W <= n ? next : n - W;
            const typename V::Mask mask = V::bits(equal(block)) & V::keepFrom(next - block);
            if (mask != 0) return text + block + V::lowest(mask);
            next = block + W;
        }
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
        constexpr std::size_t W = V::kWidth;
        const std::size_t n = count;
        const std::uint8_t* const text = end - (n - 1);  // the region's first byte
        SEEKRA_TRACE(ByteScan, end);
        if (n < W) return shortByteRegion<V, IgnoreCase, true>(record, text, n);
        const AnchorSet& anchor = record.plan.anchors[IgnoreCase];
        const typename V::Needle needle = V::needle(anchor.value[0], anchor.caseBit[0]);
        const auto equal = [&](std::size_t block) {
            SEEKRA_ASSERT(block + W <= n);
            return V::template equal<IgnoreCase>(text + block, needle);
        };
        if constexpr (V::kMaskedLoads) {
            using N = typename V::Narrower;
            // From end, not text: the block's address is then one step
            // from the caller's, and its match one add from the compare.
            const std::uint8_t* const tailBlock = end - (N::kWidth - 1);
            const typename N::Mask tail = firstNarrowerBlock<N, IgnoreCase>(tailBlock, anchor);
            if (tail != 0) return tailBlock + N::highest(tail);
        }
        const typename V::Mask last = V::bits(equal(n - W));
        if (last != 0) return text + (n - W) + V::highest(last);
        // Bytes from limit up hold no match; limit is n - W rounded up to an
        // aligned offset, still below n.
        std::size_t limit = n - W;
        limit += (W - reinterpret_cast<std::uintptr_t>(text + limit) % W) % W;
        // As forwards: a region shorter than these blocks finishes in the
        // last loop.
        if (limit >= kByteBlocksOneByOne * W) {
#pragma GCC unroll 4
            for (std::size_t k = 0; k < kByteBlocksOneByOne; ++k, limit -= W) {
                const typename V::Mask mask = V::bits(equal(limit - W));
                if (mask != 0) return text + (limit - W) + V::highest(mask);
            }
        }
        for (; limit >= 4 * W; limit -= 4 * W) {
            const auto a = equal(limit - W), b = equal(limit - 2 * W);
            const auto c = equal(limit - 3 * W), d = equal(limit - 4 * W);
            if (!V::none(V::either(a, b), V::either(c, d))) {
                const typename V::Mask masks[4] = {V::bits(a), V::bits(b), V::bits(c), V::bits(d)};
                const std::size_t k = firstOfFour(masks);
                return text + limit - (k + 1) * W + V::highest(masks[k]);
            }
        }
        for (;;) {
            if (limit == 0) return nullptr;
            // The first block starts at the region's first byte; its lanes
            // from limit up were compared already.
            const std::size_t block = limit >= W ? limit - W : 0;
            const typename V::Mask mask = V::bits(equal(block)) & V::keepBelow(limit - block);
            if (mask != 0) return text + block + V::highest(mask);
            limit = block;
        }
    }
}

}  // namespace
}  // namespace seekra::vector
