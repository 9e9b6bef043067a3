// SPDX-License-Identifier: MIT
// Backward scan: the last occurrence of the pattern in end[1-count] .. end[0].
//
// The mirror of the forward scan. The first window tried ends at end; a window
// is compared from the pattern's first byte towards its last, and after a
// mismatch at pattern index k on text byte t it moves down by
// max(backwardSkip[t], k + 1) - k: at least one byte, and never past a window
// that could match, so the first full match met is the highest one.
//
// Adversarial input is bounded by handing over to the two-way algorithm
// (two_way.h) from the current window down, once the comparison budget
// (comparison_budget.h) is spent.
//
// As forwards, the scan walks a pointer to the text byte under comparison,
// and tests a shift against the room left below it before taking it.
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
const std::uint8_t* portableScanBackward(const FindPattern& record, const std::uint8_t* end,
                                         std::uint32_t count) noexcept {
    const std::uint32_t m = record.length;
    if (m == 0 || m > count) {
        return nullptr;
    }
    SEEKRA_TRACE(Portable, end - (m - 1));
    const ScanView<IgnoreCase> view(record, record.backwardSkip, record.backwardSkipIC);

    const std::uint8_t* at = end - (m - 1);  // the byte under comparison
    const std::uint8_t* const firstByte = end - (count - 1);
    std::uint32_t pending = m;  // bytes of the window still to compare, *at among them
    ComparisonBudget budget(m);
    for (;;) {
        budget.spend(1);
        const std::uint8_t t = view.fold(*at);
        if (t == view.bytes[m - pending]) {
            if (--pending == 0) {
                return at - (m - 1);  // the window's first byte
            }
            ++at;
        } else {
            // How far the window's last byte lies below end.
            const std::uint32_t moved = static_cast<std::uint32_t>(end - at) + 1 - pending;
            budget.spend(ComparisonBudget::kPerWindow);
            if (budget.exhausted(moved)) {
                SEEKRA_ASSERT(moved + m <= count);
                return twoWayScanBackward<IgnoreCase>(view.bytes, m, end - moved, count - moved);
            }
            const std::uint32_t shift = std::max(view.skip[t], m - pending + 1);
            if (shift > static_cast<std::uint32_t>(at - firstByte)) {
                return nullptr;  // the next window would begin below the region
            }
            at -= shift;
            pending = m;
        }
    }
}

template const std::uint8_t* portableScanBackward<false>(const FindPattern&, const std::uint8_t*,
                                                        std::uint32_t) noexcept;
template const std::uint8_t* portableScanBackward<true>(const FindPattern&, const std::uint8_t*,
                                                       std::uint32_t) noexcept;

}  // namespace seekra
