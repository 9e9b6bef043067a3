// SPDX-License-Identifier: MIT
// The q-gram shift-table scan of a long pattern (qgram_table.h), with the
// vector verification, and its hand-over to the filter where the text makes
// it move too little. Internal linkage, as everything the vector paths
// build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "block_order.h"
#include "comparison_budget.h"
#include "filter_scan.h"
#include "qgram_table.h"
#include "strategy.h"
#include "tuning.h"
#include "two_way.h"

namespace seekra::vector {
namespace {

// A q-gram scan moves on while it moves at least kQgramAverageMove per group
// it reads, on average over kQgramProbesPerCheck groups; below that, the
// vector filter, which reads every window, is the faster scan for this text:
// each group read is a load the next one depends on.
using tuning::kQgramAverageMove;
using tuning::kQgramProbesPerCheck;


template <bool IgnoreCase>
const QgramTable& qgramTableOf(const QgramTables& tables, bool backward) {
    if (backward) return IgnoreCase ? tables.backwardIC : tables.backward;
    return IgnoreCase ? tables.forwardIC : tables.forward;
}

// A window's rarest byte, tested before the window is verified: a group that
// recurs all over the pattern (a run of one byte in it) would otherwise have
// every window it meets verified, and the comparison budget hand the scan to
// the two-way algorithm on text the filter passes at full speed.
struct RarestByte {
    explicit RarestByte(const AnchorSet& anchors) noexcept
        : offset(anchors.offset[anchors.rarest]),
          value(anchors.value[anchors.rarest]),
          caseBit(anchors.caseBit[anchors.rarest]) {}
    bool agrees(const std::uint8_t* window) const noexcept {
        return static_cast<std::uint8_t>(window[offset] | caseBit) == value;
    }
    std::size_t offset;
    std::uint8_t value;
    std::uint8_t caseBit;
};

// Horspool over q-grams: a window moves on by the table's shift for the
// four bytes that lead it in the scan's direction (forwards its last four,
// backwards its first) until a shift is 0, when it is verified. Its
// position, `passed`, counts the windows it has passed (block_order.h).
template <class V, bool IgnoreCase, class D>
const std::uint8_t* qgramScan(const FindPattern& record, const QgramTable& table, const std::uint8_t* text,
                              std::size_t n) noexcept {
    const std::size_t m = record.length;
    const std::size_t windows = n - m + 1;
    const ScanView<IgnoreCase> view(record, D::Direction::exactSkip(record), D::Direction::foldedSkip(record));
    SEEKRA_TRACE(Qgram, D::traced(text, n, m));
    const Verifier<V, IgnoreCase> verifier(text, n, view.bytes, record.plan, m);
    ComparisonBudget budget(m, D::traced(text, n, m));
    const RarestByte rarest(record.plan.anchors[IgnoreCase]);
    std::size_t passed = 0;
    std::size_t probes = 0, checkedAt = 0;
    while (passed < windows) {
        const std::size_t window = D::window(passed, windows);
        SEEKRA_ASSERT(window + m <= n);
        std::size_t shift =
            table.shift[table.template bucketOf<IgnoreCase>(text + D::leading(window, m, QgramTable::kGram))];
        if (shift == 0 && !rarest.agrees(text + window)) shift = table.shiftOnHit;
        if (shift != 0) {
            passed += shift;
            if (++probes == kQgramProbesPerCheck) {
                if (passed - checkedAt < kQgramAverageMove * kQgramProbesPerCheck && passed < windows) {
                    return filterScan<V, IgnoreCase, D>(record, D::rest(text, passed), n - passed, nullptr, nullptr,
                                                        &budget);
                }
                probes = 0;
                checkedAt = passed;
            }
            continue;
        }
        const std::size_t mismatch = D::mismatch(verifier, window);
        if (D::matched(mismatch, m)) return text + window;
        const std::size_t missed = D::differsAt(mismatch);
        const std::size_t compared = D::compared(missed, m);
        budget.spend(compared + ComparisonBudget::kPerCandidate);
        if (budget.handsOver(passed)) return D::template twoWayFrom<IgnoreCase>(view.bytes, m, text, n, window);
        // The portable scan's move, at least the table's shift on a hit.
        const std::uint8_t t = view.fold(text[window + missed]);
        passed += larger(table.shiftOnHit, larger(view.skip[t], compared) + 1 - compared);
    }
    return nullptr;
}

// A search of a long pattern without a handle's tables, where building one
// for it pays (strategy::qgramTablePays, strategy::gramSetPays).
template <class V, bool IgnoreCase, bool Backward>
SEEKRA_NEVER_INLINE const std::uint8_t* qgramScanOnce(const FindPattern& record, const std::uint8_t* text,
                                                      std::size_t n) noexcept {
    std::uint16_t shifts[std::size_t{1} << QgramTable::kOneShotBucketBits];
    QgramTable table{shifts, QgramTable::kOneShotBucketBits, IgnoreCase ? QgramTable::kCaseBits : 0, 0};
    // A table of the span's bytes at the end the scan reads first, as if
    // they were the whole pattern: each move it gives is no longer than the
    // whole pattern's would be.
    const std::uint8_t* const bytes = bytesOf<IgnoreCase>(record);
    const auto span = static_cast<std::uint32_t>(strategy::qgramSpan(record.length));
    if constexpr (Backward) {
        buildBackwardQgramTable(table, bytes, span);
        return qgramScan<V, IgnoreCase, Down>(record, table, text, n);
    } else {
        buildForwardQgramTable(table, bytes + (record.length - span), span);
        return qgramScan<V, IgnoreCase, Up>(record, table, text, n);
    }
}

}  // namespace
}  // namespace seekra::vector
