// The linear-time fallback of the scans. A Boyer-Moore scan driven by the
// bad-character rule alone can spend time proportional to n * m on
// adversarial input (a run of one byte searched for that byte with one other
// byte in the middle): every window compares about half the pattern and moves
// by one byte. Each scan therefore keeps count of the comparisons it spends
// on windows; once they exceed a fixed multiple of the bytes it has moved, it
// hands the rest of the region to the two-way algorithm, which finds the same
// first (forward) or last (backward) occurrence with at most about 2n
// comparisons and no memory beyond the factorisation stored in the record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seekra {

class FindPattern;

// The critical factorisation of a pattern: the pattern splits at `critical`
// into a left and a right part, and `period` is how far the search moves
// after the right part matched and the left part did not. `periodic` patterns
// (the left part repeats at the period) remember how much of the next window
// is known to match.
struct TwoWayFactorization {
    std::uint32_t critical;
    std::uint32_t period;
    bool periodic;
};

// Factorises bytes[0..m-1], read forwards or, for the backward scans, from
// the last byte to the first.
TwoWayFactorization factorize(const std::uint8_t* bytes, std::uint32_t m, bool reversed) noexcept;

// The same results as the Boyer-Moore scans of the same direction and kind.
template <bool IgnoreCase>
const std::uint8_t* twoWayScanForward(const FindPattern& record, const std::uint8_t* text,
                                      std::uint32_t count) noexcept;
template <bool IgnoreCase>
const std::uint8_t* twoWayScanBackward(const FindPattern& record, const std::uint8_t* end,
                                       std::uint32_t count) noexcept;

// Boyer-Moore moves at least one byte per window, so on ordinary input its
// comparisons stay well below this many per byte moved; adversarial input
// crosses it after a bounded amount of wasted work (the pattern length as
// slack lets the first windows compare in full).
inline constexpr std::uint64_t kComparisonsPerByteMoved = 8;

static inline bool overComparisonBudget(std::uint64_t comparisons, std::size_t moved, std::size_t m) noexcept {
    return comparisons > kComparisonsPerByteMoved * moved + m;
}

}  // namespace seekra
