// SPDX-License-Identifier: MIT
// A vector filter over a record's anchors, for the vector scans
// (vector_scan.h): the widths it is compiled for, and a block's windows that
// agree at its first anchors. Internal linkage, as everything there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "inlining.h"
#include "invariant.h"
#include "scan_plan.h"

namespace seekra::vector {
namespace {

// The widest filter whose needles stay in V's registers beside the scan's
// own vectors: four with eight registers (eight anchors and their case bits
// need sixteen), eight with sixteen, and for an exact search sixteen with
// thirty-two. Sixteen are for text of two or three letters, where eight pass
// one window in 256: a pattern of 12 bytes over 0/1 text left the skip loop
// for a failed candidate every fourth block, where a filter of all twelve
// bytes finds only matches. A case-insensitive filter's case bits double its
// needles, and sixteen of them spilled, slower than eight (bench/TRIED.md,
// "The filter and its width").
template <class V, bool IgnoreCase>
inline constexpr std::size_t kWidestFilter = V::kRegisters >= 32 && !IgnoreCase ? 16
                                             : V::kRegisters >= 16                ? 8
                                                                                  : 4;

// The widest filter most scans' loops are compiled for: a filter scan that
// widens past it hands the region over to its copy compiled for
// kWidestFilter (filterScanForward).
inline constexpr std::size_t kEightAnchors = 8;

// Calls f with the filter width `anchors` (2, 3, 4, 8 or, where Most allows,
// 16) as a compile-time constant, so that each width's loop is compiled for
// it; a wider one than Most is taken as Most.
template <std::size_t Most, class F>
SEEKRA_ALWAYS_INLINE auto withWidth(std::size_t anchors, F&& f) {
    switch (anchors) {
        case 2: return f(std::integral_constant<std::size_t, 2>{});
        case 3: return f(std::integral_constant<std::size_t, 3>{});
        case 4: return f(std::integral_constant<std::size_t, 4>{});
        default:
            if constexpr (Most >= 16) {
                if (anchors > 8) return f(std::integral_constant<std::size_t, 16>{});
            }
            return f(std::integral_constant<std::size_t, 8>{});
    }
}

// The widest filter worth having over a set on V: one anchor more than a
// narrower one has.
template <class V, bool IgnoreCase>
std::size_t mostAnchorsOf(const AnchorSet& set) noexcept {
    constexpr std::size_t kWidest = kWidestFilter<V, IgnoreCase>;
    if (set.distinct > 8 && kWidest >= 16) return 16;
    if (set.distinct > 4) return kWidest >= 8 ? 8 : 4;
    return set.distinct > 2 ? set.distinct : 2;
}

// Whether the anchors are every byte of a pattern of m bytes, so that a
// window agreeing at all of them is a match: a pattern no longer than the
// widest filter (coveredMatches), up to Most.
template <class V, bool IgnoreCase, std::size_t Most = kEightAnchors>
bool coversPattern(const AnchorSet& set, std::size_t m) noexcept {
    return m <= mostAnchorsOf<V, IgnoreCase>(set) && m <= Most && set.distinct == m;
}

// Anchor k of a set, broadcast.
template <class V>
typename V::Needle anchorNeedle(const AnchorSet& set, std::size_t k) noexcept {
    return V::needle(set.value[k], set.caseBit[k]);
}

// The anchors of a record, for one scan. lanes<N>(block) tells, lane k,
// whether window block + k agrees with the pattern at the first N anchors.
//
// Only the first two anchors are broadcast when the scan starts: every filter
// compares them, and most searches (short regions, frequent matches, text the
// first two anchors suit) never widen. The others are broadcast from the
// record where a wider filter compares them: broadcasting all eight at the
// start cost every search a dozen stores and reloads of vectors that do not
// fit in registers beside the scan's own, more than a wide filter's loops pay
// for broadcasting in them (counted per call and per block).
//
// A scan whose loops compare more anchors than two from the start (a short
// covered pattern's) broadcasts that many, Broadcast, before them, and keeps
// their offsets: read from the record inside its loops, they were loaded
// again on every step, and a backward scan of random letters for an absent
// four-byte pattern ran slower than the filter scan. (Keeping the offsets of
// the filter scan's pair too made it slower backwards.)
//
// Its loops are compiled for widths up to Most: eight, but in the copy of the
// filter scan that a sixteen-anchor filter runs in.
template <class V, bool IgnoreCase, std::size_t Broadcast = 2, std::size_t Most = kEightAnchors>
class AnchorFilter {
public:
    static_assert(Broadcast >= 2 && Broadcast <= AnchorSet::kMax);

    AnchorFilter(const std::uint8_t* text, const AnchorSet& set) noexcept : text_(text), set_(&set) {
        for (std::size_t k = 0; k < Broadcast; ++k) {
            first_[k] = anchorNeedle<V>(set, k);
            if constexpr (Broadcast > 2) offset_[k] = set.offset[k];
        }
    }

    template <std::size_t N>
    SEEKRA_ALWAYS_INLINE auto lanes(std::size_t block) const noexcept {
        static_assert(N >= 2 && N <= AnchorSet::kMax);
        return agreeing<0, N>(block);
    }
    SEEKRA_ALWAYS_INLINE auto lanes(std::size_t block, std::size_t anchors) const noexcept {
        return withWidth<Most>(anchors, [&](auto width) { return V::bits(lanes<decltype(width)::value>(block)); });
    }

    std::size_t mostAnchors() const noexcept { return mostAnchorsOf<V, IgnoreCase>(*set_); }

    bool coversPattern(std::size_t m) const noexcept {
        return seekra::vector::coversPattern<V, IgnoreCase, Most>(*set_, m);
    }
    // For such a pattern, the candidates of the block that match.
    SEEKRA_ALWAYS_INLINE typename V::Mask matching(std::size_t block, typename V::Mask candidates) const noexcept {
        // More than eight are covered only where Most is sixteen.
        SEEKRA_ASSERT(set_->distinct <= 8 || Most >= 16);
        if constexpr (Most >= 16) {
            if (set_->distinct > 8) return candidates & V::bits(lanes<16>(block));
        }
        switch (set_->distinct) {
            case 1:
            case 2: return candidates;  // the two-anchor filter was the whole pattern
            case 3: return candidates & V::bits(lanes<3>(block));
            case 4: return candidates & V::bits(lanes<4>(block));
            default: return candidates & V::bits(lanes<8>(block));
        }
    }
    // For such a pattern of at most four bytes, the block's matches, from all
    // its anchors at once.
    SEEKRA_ALWAYS_INLINE typename V::Mask matches(std::size_t block) const noexcept {
        SEEKRA_ASSERT(set_->distinct <= 4);
        switch (set_->distinct) {
            case 3: return V::bits(lanes<3>(block));
            case 4: return V::bits(lanes<4>(block));
            default: return V::bits(lanes<2>(block));
        }
    }

    const std::uint8_t* text() const noexcept { return text_; }
    typename V::Needle needle(std::size_t k) const noexcept {
        return k < Broadcast ? first_[k] : anchorNeedle<V>(*set_, k);
    }
    std::size_t offset(std::size_t k) const noexcept {
        return Broadcast > 2 && k < Broadcast ? offset_[k] : set_->offset[k];
    }

    static constexpr std::size_t kBroadcast = Broadcast;
    const AnchorSet& anchors() const noexcept { return *set_; }
    // Compares `set` from now on: one whose first kBroadcast anchors are
    // those broadcast already (learnAnchor).
    void use(const AnchorSet& set) noexcept { set_ = &set; }

private:
    // Anchors First to First + Count - 1 combined as a balanced tree, so that
    // their compares do not wait on each other.
    template <std::size_t First, std::size_t Count>
    SEEKRA_ALWAYS_INLINE auto agreeing(std::size_t block) const noexcept {
        if constexpr (Count == 1) {
            return equal(block, First);
        } else {
            constexpr std::size_t kHalf = Count / 2;
            return V::both(agreeing<First, kHalf>(block), agreeing<First + kHalf, Count - kHalf>(block));
        }
    }

    SEEKRA_ALWAYS_INLINE auto equal(std::size_t block, std::size_t k) const noexcept {
        return V::template equal<IgnoreCase>(text_ + block + offset(k), needle(k));
    }

    const std::uint8_t* text_;
    const AnchorSet* set_;
    typename V::Needle first_[Broadcast];
    std::size_t offset_[Broadcast];
};

}  // namespace
}  // namespace seekra::vector
