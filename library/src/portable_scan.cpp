// SPDX-License-Identifier: MIT
// The portable scan, both directions (direction.h): the first occurrence of
// the pattern in text[0 .. count-1] forwards, the last in
// end[1-count] .. end[0] backwards.
//
// Boyer-Moore with the bad-character rule alone. A window is compared from
// its leading byte (forwards its last, backwards its first) towards the
// other end. After a mismatch on text byte b with `pending` bytes of the
// window left, the window moves along by max(skip[b], m - pending + 1): at
// least one byte, and never past an alignment that could match, so the first
// full match met is the nearest one to the region's start (forwards) or end
// (backwards).
//
// Adversarial input is bounded by handing over to the two-way algorithm
// (two_way.h) from the current window on, once the comparison budget
// (comparison_budget.h) is spent.
//
// The scan walks a pointer to the text byte under comparison, so that a
// window's first load waits only on the skip entry before it, not on an
// address rebuilt from a 32-bit position as well: byte by byte, that chain of
// loads is a window's whole time. A shift is tested against the room left
// before it is taken, so the pointer never leaves the region.
#include <algorithm>

#include "comparison_budget.h"
#include "direction.h"
#include "find_pattern.h"
#include "fold_case.h"
#include "invariant.h"
#include "portable_scan.h"
#include "scan_view.h"
#include "stage_trace.h"

namespace seekra {

namespace {

// origin: the region's first byte forwards, its last byte backwards.
template <class D, bool IgnoreCase>
const std::uint8_t* portableScan(const FindPattern& record, const std::uint8_t* origin, std::uint32_t count) noexcept {
    const std::uint32_t m = record.length;
    if (m == 0 || m > count) {
        return nullptr;
    }
    SEEKRA_TRACE(Portable, D::firstWindow(origin, m));
    const ScanView<IgnoreCase> view(record, D::exactSkip(record), D::foldedSkip(record));

    const std::uint8_t* at = origin + D::kAlong * static_cast<std::ptrdiff_t>(m - 1);  // the byte under comparison
    const std::uint8_t* const farthest = origin + D::kAlong * static_cast<std::ptrdiff_t>(count - 1);
    std::uint32_t pending = m;  // bytes of the window still to compare, *at among them
    ComparisonBudget budget(m);
    for (;;) {
        budget.spend(1);
        const std::uint8_t b = view.fold(*at);
        if (b == view.bytes[D::patternIndex(pending, m)]) {
            if (--pending == 0) {
                return D::matchAt(at, m);
            }
            at -= D::kAlong;
        } else {
            // How far the window has moved from the first one.
            const auto moved = static_cast<std::uint32_t>(D::distance(origin, at) + 1 - pending);
            budget.spend(ComparisonBudget::kPerWindow);
            if (budget.exhausted(moved)) {
                SEEKRA_ASSERT(moved + m <= count);
                return D::template twoWay<IgnoreCase>(view.bytes, m, origin + D::kAlong * static_cast<std::ptrdiff_t>(moved),
                                                      count - moved);
            }
            const std::uint32_t shift = std::max(view.skip[b], m - pending + 1);
            if (shift > D::distance(at, farthest)) {
                return nullptr;  // the next window would end past the region
            }
            at += D::kAlong * static_cast<std::ptrdiff_t>(shift);
            pending = m;
        }
    }
}

}  // namespace

template <bool IgnoreCase>
const std::uint8_t* portableScanForward(const FindPattern& record, const std::uint8_t* text,
                                        std::uint32_t count) noexcept {
    return portableScan<Forward, IgnoreCase>(record, text, count);
}

template <bool IgnoreCase>
const std::uint8_t* portableScanBackward(const FindPattern& record, const std::uint8_t* end,
                                         std::uint32_t count) noexcept {
    return portableScan<Backward, IgnoreCase>(record, end, count);
}

template const std::uint8_t* portableScanForward<false>(const FindPattern&, const std::uint8_t*,
                                                        std::uint32_t) noexcept;
template const std::uint8_t* portableScanForward<true>(const FindPattern&, const std::uint8_t*,
                                                       std::uint32_t) noexcept;
template const std::uint8_t* portableScanBackward<false>(const FindPattern&, const std::uint8_t*,
                                                         std::uint32_t) noexcept;
template const std::uint8_t* portableScanBackward<true>(const FindPattern&, const std::uint8_t*,
                                                        std::uint32_t) noexcept;

}  // namespace seekra
