// SPDX-License-Identifier: MIT
// The q-gram shift-table scan of a long pattern (qgram_table.h), with the
// vector verification, and its hand-over to the filter where the text makes
// it move too little. Internal linkage, as everything the vector paths
// build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "comparison_budget.h"
#include "filter_scan.h"
#include "qgram_table.h"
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

// Horspool over q-grams: the window ending at text[end] moves by the table's
// shift for its last four bytes until a shift is 0, when it is verified.
template <class V, bool IgnoreCase>
const std::uint8_t* qgramScanForward(const FindPattern& record, const QgramTable& table, const std::uint8_t* text,
                                     std::size_t n) noexcept {
    const std::size_t m = record.length;
    const ScanView<IgnoreCase> view(record, record.forwardSkip, record.forwardSkipIC);
    SEEKRA_TRACE(Qgram, text);
    const Verifier<V, IgnoreCase> verifier(text, n, view.bytes, record.plan, m);
    ComparisonBudget budget(m, text);
    const RarestByte rarest(record.plan.anchors[IgnoreCase]);
    std::size_t end = m - 1;  // the window's last byte
    std::size_t probes = 0, checkedAt = end;
    while (end < n) {
        SEEKRA_ASSERT(end >= QgramTable::kGram - 1 && end < n);
        std::size_t shift = table.shift[QgramTable::bucketOf<IgnoreCase>(text + end - (QgramTable::kGram - 1))];
        if (shift == 0 && !rarest.agrees(text + (end - (m - 1)))) shift = table.shiftOnHit;
        if (shift != 0) {
            end += shift;
            if (++probes == kQgramProbesPerCheck) {
                if (end - checkedAt < kQgramAverageMove * kQgramProbesPerCheck && end < n) {
                    const std::size_t window = end - (m - 1);
                    return filterScanForward<V, IgnoreCase>(record, text + window, n - window, nullptr, nullptr,
                                                            &budget);
                }
                probes = 0;
                checkedAt = end;
            }
            continue;
        }
        const std::size_t window = end - (m - 1);
        const std::size_t i = verifier.mismatchFromTop(window);
        if (i == 0) return text + window;
        budget.spend(m - i + 1 + ComparisonBudget::kPerCandidate);
        if (budget.exhaustedAt(text + window)) {
            return twoWayScanForward<IgnoreCase>(view.bytes, static_cast<std::uint32_t>(m), text + window,
                                                 static_cast<std::uint32_t>(n - window));
        }
        const std::uint8_t t = view.fold(text[window + i - 1]);
        end += larger(table.shiftOnHit, i + larger(view.skip[t], m - i + 1) - m);
    }
    return nullptr;
}

// The mirror: the window starting at text[start] moves down by the table's
// shift for its first four bytes.
template <class V, bool IgnoreCase>
const std::uint8_t* qgramScanBackward(const FindPattern& record, const QgramTable& table, const std::uint8_t* text,
                                      std::size_t n) noexcept {
    const std::size_t m = record.length;
    const ScanView<IgnoreCase> view(record, record.backwardSkip, record.backwardSkipIC);
    SEEKRA_TRACE(Qgram, text + (n - m));
    const Verifier<V, IgnoreCase> verifier(text, n, view.bytes, record.plan, m);
    const std::size_t windows = n - m + 1;
    ComparisonBudget budget(m, text + (windows - 1));
    const RarestByte rarest(record.plan.anchors[IgnoreCase]);
    std::size_t above = windows;  // the window tried starts at above - 1
    std::size_t probes = 0, checkedAt = above;
    while (above != 0) {
        const std::size_t start = above - 1;
        SEEKRA_ASSERT(start + m <= n);
        std::size_t shift = table.shift[QgramTable::bucketOf<IgnoreCase>(text + start)];
        if (shift == 0 && !rarest.agrees(text + start)) shift = table.shiftOnHit;
        if (shift != 0) {
            above = shift < above ? above - shift : 0;
            if (++probes == kQgramProbesPerCheck) {
                if (checkedAt - above < kQgramAverageMove * kQgramProbesPerCheck && above != 0) {
                    return filterScanBackward<V, IgnoreCase>(record, text, above - 1 + m, nullptr, nullptr, &budget);
                }
                probes = 0;
                checkedAt = above;
            }
            continue;
        }
        const std::size_t j = verifier.mismatchFromBottom(start);
        if (j == m) return text + start;
        budget.spend(j + 1 + ComparisonBudget::kPerCandidate);
        if (budget.exhaustedAt(text + start)) {
            return twoWayScanBackward<IgnoreCase>(view.bytes, static_cast<std::uint32_t>(m), text + (start + m - 1),
                                                  static_cast<std::uint32_t>(start + m));
        }
        const std::uint8_t t = view.fold(text[start + j]);
        const std::size_t move = larger(table.shiftOnHit, larger(view.skip[t], j + 1) - j);
        above = move < above ? above - move : 0;
    }
    return nullptr;
}


// A search of a long pattern without a handle's tables, where building one
// for it pays (strategy::qgramTablePays, strategy::gramSetPays).
template <class V, bool IgnoreCase, bool Backward>
SEEKRA_NEVER_INLINE const std::uint8_t* qgramScanOnce(const FindPattern& record, const std::uint8_t* text,
                                                      std::size_t n) noexcept {
    QgramTable table;
    if constexpr (Backward) {
        buildBackwardQgramTable(table, bytesOf<IgnoreCase>(record), record.length, IgnoreCase);
        return qgramScanBackward<V, IgnoreCase>(record, table, text, n);
    } else {
        buildForwardQgramTable(table, bytesOf<IgnoreCase>(record), record.length, IgnoreCase);
        return qgramScanForward<V, IgnoreCase>(record, table, text, n);
    }
}

}  // namespace
}  // namespace seekra::vector
