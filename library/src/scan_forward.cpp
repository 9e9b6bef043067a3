// SPDX-License-Identifier: MIT
// Forward scan: the first occurrence of the pattern in text[0 .. count-1].
//
// Boyer-Moore with the bad-character rule alone. The pattern's last byte is
// placed over text position j (counted from 1) and the window is compared from
// the pattern's last byte towards its first. After a mismatch on text byte b
// at pattern position i, the window moves right by
// max(forwardSkip[b], m - i + 1): at least one byte, and never past an
// alignment that could match, so the first full match met is the lowest one.
//
// Adversarial input is bounded by handing over to the two-way algorithm
// (two_way.h) from the current window on, once the comparison budget
// (comparison_budget.h) is spent.
//
// The scan walks a pointer to the text byte under comparison, so that a
// window's first load waits only on the skip entry before it, not on an
// address rebuilt from a 32-bit position as well: byte by byte, that chain of
// loads is a window's whole time ("qbz" over "qaz" repeated, ignoring case:
// 0.46 GB/s, against 0.42 with positions). A shift is tested against the
// room left before it is taken, so the pointer never leaves the region.
#include <algorithm>

#include "invariant.h"
#include "find_pattern.h"
#include "portable_scan.h"
#include "fold_case.h"
#include "scan_view.h"
#include "comparison_budget.h"
#include "two_way.h"
#include "stage_trace.h"

namespace seekra {

template <bool IgnoreCase>
const std::uint8_t* portableScanForward(const FindPattern& record, const std::uint8_t* text,
                                        std::uint32_t count) noexcept {
    const std::uint32_t m = record.length;
    if (m == 0 || m > count) {
        return nullptr;
    }
    SEEKRA_TRACE(Portable, text);
    const ScanView<IgnoreCase> view(record, record.forwardSkip, record.forwardSkipIC);

    const std::uint8_t* at = text + (m - 1);  // the byte under comparison
    const std::uint8_t* const lastByte = text + (count - 1);
    std::uint32_t i = m;  // the pattern position *at is compared with, from 1
    ComparisonBudget budget(m);
    for (;;) {
        budget.spend(1);
        const std::uint8_t b = view.fold(*at);
        if (b == view.bytes[i - 1]) {
            if (--i == 0) {
                return at;
            }
            --at;
        } else {
            // The window's first byte, and how far the scan has moved.
            const std::uint32_t window = static_cast<std::uint32_t>(at - text) + 1 - i;
            budget.spend(ComparisonBudget::kPerWindow);
            if (budget.exhausted(window)) {
                SEEKRA_ASSERT(window + m <= count);
                return twoWayScanForward<IgnoreCase>(view.bytes, m, text + window, count - window);
            }
            const std::uint32_t shift = std::max(view.skip[b], m - i + 1);
            if (shift > static_cast<std::uint32_t>(lastByte - at)) {
                return nullptr;  // the next window would end past the region
            }
            at += shift;
            i = m;
        }
    }
}

template const std::uint8_t* portableScanForward<false>(const FindPattern&, const std::uint8_t*,
                                                        std::uint32_t) noexcept;
template const std::uint8_t* portableScanForward<true>(const FindPattern&, const std::uint8_t*,
                                                       std::uint32_t) noexcept;

}  // namespace seekra
