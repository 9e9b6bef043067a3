// SPDX-License-Identifier: MIT
// Building and destroying the compiled pattern. All work that depends on the
// pattern alone happens here, once, so that a scan needs nothing but table
// lookups and never folds a pattern byte.
#include "find_pattern.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "fold_case.h"
#include "gram_set.h"
#include "heap.h"
#include "qgram_table.h"
#include "scan_path.h"
#include "strategy.h"

namespace seekra {

FindPattern::FindPattern(const std::uint8_t* bytes, std::uint32_t count, const ScanPath& path,
                         const PlanScope& scope) noexcept
    : length(count), pattern(nullptr), upperPattern(nullptr) {
    // The plan is left to choosePlan, which writes what its scans read: a
    // one-shot search of a short region plans nothing, and zeroing the whole
    // plan would cost it more than its scan.
    const std::uint32_t m = count;
    // The copies before the tables: a scan reads the copies first, and bytes
    // stored behind the tables' 4 KiB would reach it only once all of those
    // had (a masked load is not forwarded from a pending store, and waits),
    // which would cost a one-shot search of a tiny region most of its time.
    const bool copied = m == 0 || copyPattern(bytes);
    if (!copied || scope.directions == PlanScope::Directions::Both) {
        // The path's own stores: a vector path's and its unplanned one's are
        // its widest.
        path.fillSkipTables(*this, m);
        if (!copied) {
            choosePlan(path, *this, scope);  // never scanned, but well formed
            return;
        }
        fillSkipEntries(forwardSkip, backwardSkip, pattern);
        fillSkipEntries(forwardSkipIC, backwardSkipIC, upperPattern);
    } else if (scope.directions != PlanScope::Directions::None) {
        fillSearchedSkipTable(scope);
    }
    choosePlan(path, *this, scope);
}

void FindPattern::fillSkipEntries(std::uint32_t (&forward)[256], std::uint32_t (&backward)[256],
                                  const std::uint8_t* copy) noexcept {
    const std::uint32_t m = length;  // a table store may alias it
    // Ascending, so that the last occurrence of a byte writes its entry last.
    for (std::uint32_t k = 0; k < m; ++k) forward[copy[k]] = m - 1 - k;
    // Descending, so that the first occurrence writes its entry last.
    for (std::uint32_t k = m; k-- > 0;) backward[copy[k]] = k;
}

void FindPattern::fillSearchedSkipTable(const PlanScope& scope) noexcept {
    const std::uint32_t m = length;
    // A case-insensitive search of a pattern without letters runs the exact
    // scans (choosePlan), which read the exact copy's table.
    const bool folded = scope.copies != PlanScope::Copies::Exact && holdsLetters(pattern, m);
    const std::uint8_t* const copy = folded ? upperPattern : pattern;
    // Over the span's bytes at the end the scan compares first: a byte only
    // before them moves the window at least the span's length, which its
    // entry then says.
    const std::uint32_t span = m < scope.skipSpan ? m : scope.skipSpan;
    if (scope.directions == PlanScope::Directions::Forward) {
        std::uint32_t* const table = folded ? forwardSkipIC : forwardSkip;
        std::fill_n(table, 256, span);
        for (std::uint32_t k = m - span; k < m; ++k) table[copy[k]] = m - 1 - k;
    } else {
        std::uint32_t* const table = folded ? backwardSkipIC : backwardSkip;
        std::fill_n(table, 256, span);
        for (std::uint32_t k = span; k-- > 0;) table[copy[k]] = k;
    }
}

bool FindPattern::copyPattern(const std::uint8_t* bytes) noexcept {
    const std::uint32_t m = length;  // a byte store may alias it
    auto* const exact = static_cast<std::uint8_t*>(allocateBytes(m));
    auto* const folded = exact == nullptr ? nullptr : static_cast<std::uint8_t*>(allocateBytes(m));
    if (folded == nullptr) {
        releaseBytes(exact);
        return false;
    }
    std::memcpy(exact, bytes, m);
    for (std::uint32_t k = 0; k < m; ++k) folded[k] = foldCase(bytes[k]);
    pattern = exact;
    upperPattern = folded;
    return true;
}

FindPattern::~FindPattern() {
    releaseBytes(pattern);
    releaseBytes(upperPattern);
    // Only a handle has these: a one-shot search skips the calls.
    if (plan.qgrams != nullptr) releaseBytes(plan.qgrams);
    if (plan.grams != nullptr) releaseBytes(plan.grams);
}

FindPattern* newFindPattern(const std::uint8_t* bytes, std::uint32_t count, const ScanPath& path,
                            const PlanScope& scope) noexcept {
    void* storage = allocateBytes(sizeof(FindPattern));
    if (storage == nullptr) return nullptr;
    auto* record = new (storage) FindPattern(bytes, count, path, scope);
    if (!record->built()) {
        deleteFindPattern(record);
        return nullptr;
    }
    return record;
}

// The record's three blocks and the tables' each with the heap's word before it.
std::size_t handleTableBytes(std::uint32_t m) noexcept {
    constexpr std::size_t kBlockHeader = sizeof(std::size_t);
    const std::size_t share = tuning::kHandleBytes + tuning::kHandleBytesPerPatternByte * std::size_t{m};
    const std::size_t held = sizeof(FindPattern) + 2 * std::size_t{m} + 4 * kBlockHeader;
    return share > held ? share - held : 0;
}

void prepareForManySearches(FindPattern& record, std::uint32_t qgramsFrom, std::uint32_t gramSetsFrom,
                            std::uint32_t twoValuedGramSetsFrom) noexcept {
    const std::uint32_t m = record.length;
    const strategy::HandleTables wanted =
        strategy::handleTables(record.plan, m, {qgramsFrom, gramSetsFrom, twoValuedGramSetsFrom});
    if (wanted == strategy::HandleTables::None) return;
    const std::size_t tableBytes = handleTableBytes(m);
    if (wanted == strategy::HandleTables::GramSets) {
        if (record.plan.grams == nullptr) record.plan.grams = newGramSets(record.upperPattern, m, tableBytes);
        return;
    }
    if (record.plan.qgrams == nullptr) record.plan.qgrams = newQgramTables(record.upperPattern, m, tableBytes);
}

void deleteFindPattern(const FindPattern* record) noexcept {
    if (record == nullptr) return;
    record->~FindPattern();
    releaseBytes(const_cast<FindPattern*>(record));
}

}  // namespace seekra
