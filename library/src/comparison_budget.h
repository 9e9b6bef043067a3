// SPDX-License-Identifier: MIT
// The bound on a Boyer-Moore scan's work. A bad-character scan can spend time
// proportional to n * m on adversarial text (a run of one byte searched for
// that byte with one other byte inside it): every window compares most of the
// pattern and then moves by one byte. Every scan therefore counts the
// comparisons it spends on windows; once they exceed a fixed multiple of the
// bytes it has moved, plus the pattern's length as slack for the first
// windows, it hands the rest of the region to the two-way algorithm, which
// finds the same occurrence in linear time. The slack covers one whole window
// with its charge, so that the first window is never handed over: a short
// pattern that mismatches at once (the common case in a short region) must
// not pay for a factorisation.
//
// On ordinary text a scan compares about one byte per window and moves
// several, so it stays below the budget; adversarial text crosses it after
// wasting at most kPerByteMoved * moved + m + kPerWindow comparisons.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seekra {

class ComparisonBudget {
public:
    static constexpr std::uint64_t kPerByteMoved = 4;
    // What a byte-at-a-time scan is charged for each window on top of its
    // comparisons: the table lookup and the move that depends on it, which on
    // a run of short moves cost more than the comparisons themselves.
    static constexpr std::uint64_t kPerWindow = 4;

    explicit ComparisonBudget(std::size_t m) noexcept : slack_(m + kPerWindow) {}

    void spend(std::uint64_t comparisons) noexcept { spent_ += comparisons; }

    // Whether the scan, having moved `moved` bytes from where it started, has
    // spent more than its budget.
    bool exhausted(std::size_t moved) const noexcept { return spent_ > kPerByteMoved * moved + slack_; }

private:
    // The count and the product cannot wrap: moves and lengths are 32-bit
    // counts, and spending stops at the first window over the budget, which
    // adds at most m + kPerWindow more.
    static_assert(kPerByteMoved + kPerWindow <= (UINT64_MAX - 2 * std::uint64_t{UINT32_MAX}) / UINT32_MAX,
                  "the budget arithmetic must not wrap for 32-bit moves and lengths");

    std::uint64_t spent_ = 0;
    std::size_t slack_;
};

}  // namespace seekra
