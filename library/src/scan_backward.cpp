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
// span counts the bytes from the text byte under comparison up to and
// including end, so that byte is end[1 - span]. A shift is tested against the
// room left (count - span) before it is added: span never exceeds count and
// cannot wrap, even for a region of 0xFFFFFFFF bytes.
#include <algorithm>

#include "invariant.h"
#include "find_pattern.h"
#include "portable_scan.h"
#include "fold_case.h"
#include "scan_view.h"
#include "comparison_budget.h"
#include "two_way.h"

namespace seekra {

template <bool IgnoreCase>
const std::uint8_t* portableScanBackward(const FindPattern& record, const std::uint8_t* end,
                                         std::uint32_t count) noexcept {
    const std::uint32_t m = record.length;
    if (m == 0 || m > count) {
        return nullptr;
    }
    const ScanView<IgnoreCase> view(record, record.backwardSkip, record.backwardSkipIC);

    std::uint32_t pending = m;  // bytes of the window still to compare
    std::uint32_t span = m;     // the compared byte is end[1 - span]
    ComparisonBudget budget(m);
    for (;;) {
        budget.spend(1);
        const std::uint8_t t = view.fold(*(end - (span - 1)));
        if (t == view.bytes[m - pending]) {
            --pending;
            --span;
            if (pending == 0) {
                return end - (span + m - 1);  // the window's first byte
            }
        } else {
            const std::uint32_t moved = span - pending;  // how far the window lies below the first one
            budget.spend(ComparisonBudget::kPerWindow);
            if (budget.exhausted(moved)) {
                SEEKRA_ASSERT(moved + m <= count);
                return twoWayScanBackward<IgnoreCase>(view.bytes, m, end - moved, count - moved);
            }
            const std::uint32_t shift = std::max(view.skip[t], m - pending + 1);
            if (shift > count - span) {
                return nullptr;  // the next window would begin below the region
            }
            span += shift;
            pending = m;
        }
    }
}

template const std::uint8_t* portableScanBackward<false>(const FindPattern&, const std::uint8_t*,
                                                        std::uint32_t) noexcept;
template const std::uint8_t* portableScanBackward<true>(const FindPattern&, const std::uint8_t*,
                                                       std::uint32_t) noexcept;

}  // namespace seekra
