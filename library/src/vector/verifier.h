// SPDX-License-Identifier: MIT
// Verifying a vector filter's candidate window, in vector compares, for the
// vector scans (vector_scan.h) and the unplanned ones (unplanned_scan.h).
// Internal linkage, as everything there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "inlining.h"
#include "invariant.h"
#include "scan_plan.h"
#include "scan_view.h"
#include "trait_support.h"

namespace seekra::vector {
namespace {

// Verifying a candidate window of the pattern bytes[0..m-1] at text + window,
// in the order the portable scans compare: forwards from the pattern's last
// byte down, backwards from its first byte up.
template <class V, bool IgnoreCase>
class Verifier {
public:
    Verifier(const std::uint8_t* text, std::size_t n, const std::uint8_t* bytes, const ScanPlan& plan,
             std::size_t m) noexcept
        : Verifier(text, n, bytes, plan.head[IgnoreCase], plan.tail[IgnoreCase], m) {}
    // The same over a head and tail laid out as a plan's (layOutHeadAndTail)
    // elsewhere: a record without a plan lays them out on the stack.
    Verifier(const std::uint8_t* text, std::size_t n, const std::uint8_t* bytes,
             const std::uint8_t (&head)[ScanPlan::kHeadBytes], const std::uint8_t (&tail)[ScanPlan::kHeadBytes],
             std::size_t m) noexcept
        : text_(text), n_(n), bytes_(bytes), head_(head), tail_(tail + (ScanPlan::kHeadBytes - V::kWidth)), m_(m) {}

    // 0 when the window matches; otherwise the position i (from 1) of the
    // highest pattern byte that differs.
    SEEKRA_ALWAYS_INLINE std::size_t mismatchFromTop(std::size_t window) const noexcept {
        constexpr std::size_t W = V::kWidth;
        const std::uint8_t* at = text_ + window;
        if (m_ <= W) {
            if (window + W <= n_) {
                const typename V::Mask differ = V::template differ<IgnoreCase>(at, head_) & V::keepBelow(m_);
                return differ == 0 ? 0 : V::highest(differ) + 1;
            }
            if constexpr (V::kMaskedLoads) return mismatchWithinFromTop(window);
            if (window + m_ >= W) {
                SEEKRA_ASSERT(window + m_ <= n_);
                const std::size_t below = W - m_;  // lanes before the window's first byte
                const typename V::Mask differ =
                    V::template differ<IgnoreCase>(at + m_ - W, tail_) & V::keepFrom(below);
                return differ == 0 ? 0 : V::highest(differ) - below + 1;
            }
            return nearEdgeFromTop<typename V::Narrower>(window);
        }
        // Vector-sized steps down from the top; the last one overlaps the one
        // before, whose bytes matched.
        SEEKRA_ASSERT(window + m_ <= n_);
        for (std::size_t start = m_ - W;; start = start > W ? start - W : 0) {
            const typename V::Mask differ = V::template differ<IgnoreCase>(at + start, bytes_ + start);
            if (differ != 0) return start + V::highest(differ) + 1;
            if (start == 0) return 0;
        }
    }

    // m when the window matches; otherwise the index of the lowest pattern
    // byte that differs.
    SEEKRA_ALWAYS_INLINE std::size_t mismatchFromBottom(std::size_t window) const noexcept {
        constexpr std::size_t W = V::kWidth;
        const std::uint8_t* at = text_ + window;
        if (m_ <= W) {
            if (window + W <= n_) {
                const typename V::Mask differ = V::template differ<IgnoreCase>(at, head_) & V::keepBelow(m_);
                return differ == 0 ? m_ : V::lowest(differ);
            }
            if constexpr (V::kMaskedLoads) return mismatchWithinFromBottom(window);
            if (window + m_ >= W) {
                SEEKRA_ASSERT(window + m_ <= n_);
                const std::size_t below = W - m_;
                const typename V::Mask differ =
                    V::template differ<IgnoreCase>(at + m_ - W, tail_) & V::keepFrom(below);
                return differ == 0 ? m_ : V::lowest(differ) - below;
            }
            return nearEdgeFromBottom<typename V::Narrower>(window);
        }
        SEEKRA_ASSERT(window + m_ <= n_);
        for (std::size_t start = 0;; start = start + 2 * W <= m_ ? start + W : m_ - W) {
            const typename V::Mask differ = V::template differ<IgnoreCase>(at + start, bytes_ + start);
            if (differ != 0) return start + V::lowest(differ);
            if (start + W == m_) return m_;
        }
    }

private:
    // A window of m bytes whose block, from its first byte or ending at its
    // last, lies partly outside the region, without masked loads: the same
    // with the narrower trait's blocks, and byte by byte below the narrowest.
    // A short region's windows are mostly such windows, and comparing them
    // byte by byte cost more than the rest of the search. Out of line: the
    // scans' loops verify windows that are not.
    template <class T>
    SEEKRA_NEVER_INLINE std::size_t mismatchNearEdgeFromTop(std::size_t window) const noexcept {
        const std::uint8_t* at = text_ + window;
        SEEKRA_ASSERT(window + m_ <= n_);
        if constexpr (std::is_same_v<T, PortableScan>) {
            return byteByByteFromTop(at);
        } else {
            constexpr std::size_t W = T::kWidth;
            if (m_ <= W) {
                if (window + W <= n_) {
                    const typename T::Mask differ = T::template differ<IgnoreCase>(at, head_) & T::keepBelow(m_);
                    return differ == 0 ? 0 : T::highest(differ) + 1;
                }
                if (window + m_ >= W) {
                    const std::size_t below = W - m_;  // lanes before the window's first byte
                    const typename T::Mask differ =
                        T::template differ<IgnoreCase>(at + m_ - W, tailOf<T>()) & T::keepFrom(below);
                    return differ == 0 ? 0 : T::highest(differ) - below + 1;
                }
            }
            return nearEdgeFromTop<typename T::Narrower>(window);
        }
    }
    template <class T>
    SEEKRA_NEVER_INLINE std::size_t mismatchNearEdgeFromBottom(std::size_t window) const noexcept {
        const std::uint8_t* at = text_ + window;
        SEEKRA_ASSERT(window + m_ <= n_);
        if constexpr (std::is_same_v<T, PortableScan>) {
            return byteByByteFromBottom(at);
        } else {
            constexpr std::size_t W = T::kWidth;
            if (m_ <= W) {
                if (window + W <= n_) {
                    const typename T::Mask differ = T::template differ<IgnoreCase>(at, head_) & T::keepBelow(m_);
                    return differ == 0 ? m_ : T::lowest(differ);
                }
                if (window + m_ >= W) {
                    const std::size_t below = W - m_;
                    const typename T::Mask differ =
                        T::template differ<IgnoreCase>(at + m_ - W, tailOf<T>()) & T::keepFrom(below);
                    return differ == 0 ? m_ : T::lowest(differ) - below;
                }
            }
            return nearEdgeFromBottom<typename T::Narrower>(window);
        }
    }
    // The same where the narrowest is the byte-by-byte compare, inlined: a
    // call from the scans' loops made their vectors spill around it.
    template <class T>
    SEEKRA_ALWAYS_INLINE std::size_t nearEdgeFromTop(std::size_t window) const noexcept {
        if constexpr (std::is_same_v<T, PortableScan>) return byteByByteFromTop(text_ + window);
        else return mismatchNearEdgeFromTop<T>(window);
    }
    template <class T>
    SEEKRA_ALWAYS_INLINE std::size_t nearEdgeFromBottom(std::size_t window) const noexcept {
        if constexpr (std::is_same_v<T, PortableScan>) return byteByByteFromBottom(text_ + window);
        else return mismatchNearEdgeFromBottom<T>(window);
    }
    SEEKRA_ALWAYS_INLINE std::size_t byteByByteFromTop(const std::uint8_t* at) const noexcept {
        std::size_t i = m_;
        while (ScanView<IgnoreCase>::fold(at[i - 1]) == bytes_[i - 1]) {
            if (--i == 0) return 0;
        }
        return i;
    }
    SEEKRA_ALWAYS_INLINE std::size_t byteByByteFromBottom(const std::uint8_t* at) const noexcept {
        std::size_t j = 0;
        while (ScanView<IgnoreCase>::fold(at[j]) == bytes_[j]) {
            if (++j == m_) return m_;
        }
        return j;
    }
    // T::kWidth bytes with the pattern in the top m of them.
    template <class T>
    const std::uint8_t* tailOf() const noexcept {
        return tail_ + (V::kWidth - T::kWidth);
    }

    // One load of the window's m <= kWidth bytes and nothing past them.
    std::size_t mismatchWithinFromTop(std::size_t window) const noexcept {
        SEEKRA_ASSERT(window + m_ <= n_);
        const typename V::Mask differ =
            V::template differWithin<IgnoreCase>(text_ + window, head_, V::keepBelow(m_));
        return differ == 0 ? 0 : V::highest(differ) + 1;
    }
    std::size_t mismatchWithinFromBottom(std::size_t window) const noexcept {
        SEEKRA_ASSERT(window + m_ <= n_);
        const typename V::Mask differ =
            V::template differWithin<IgnoreCase>(text_ + window, head_, V::keepBelow(m_));
        return differ == 0 ? m_ : V::lowest(differ);
    }

    const std::uint8_t* text_;
    std::size_t n_;
    const std::uint8_t* bytes_;
    const std::uint8_t* head_;
    const std::uint8_t* tail_;  // kWidth bytes, the pattern in the top m of them
    std::size_t m_;
};

}  // namespace
}  // namespace seekra::vector
