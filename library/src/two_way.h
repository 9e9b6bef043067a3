// SPDX-License-Identifier: MIT
// The linear-time fallback of the scans: the two-way algorithm. A scan hands
// over to it when its comparison budget (comparison_budget.h) runs out, from
// the window it had reached on; it finds the same first (forward) or last
// (backward) occurrence with at most about 2n comparisons.
//
// It reads only the pattern's bytes of the kind the scan compares (the
// unchanged copy, or the folded one for a case-insensitive scan) and computes
// the critical factorisation it needs on entry, on the stack: O(m) work that
// is paid only by a scan that has already spent more than a multiple of the
// bytes it moved, so building a pattern never pays for it.
#pragma once

#include <cstdint>

namespace seekra {

// The critical factorisation of a pattern x[0..m-1] (read forwards, or from
// its last byte down for a backward search): x = u v with |u| = critical, and
// `period` the distance the search moves after v matched and u did not. For a
// periodic pattern (u occurs again `period` bytes on), the bytes a move keeps
// under the window are known to match and are not compared again.
struct TwoWayFactorization {
    std::uint32_t critical;
    std::uint32_t period;
    bool periodic;
};

TwoWayFactorization factorize(const std::uint8_t* bytes, std::uint32_t m, bool reversed) noexcept;

// bytes[0..m-1] is the pattern as the scan compares it: folded already for a
// case-insensitive search, whose text bytes are folded as they are read.
template <bool IgnoreCase>
const std::uint8_t* twoWayScanForward(const std::uint8_t* bytes, std::uint32_t m, const std::uint8_t* text,
                                      std::uint32_t count) noexcept;
template <bool IgnoreCase>
const std::uint8_t* twoWayScanBackward(const std::uint8_t* bytes, std::uint32_t m, const std::uint8_t* end,
                                       std::uint32_t count) noexcept;

}  // namespace seekra
