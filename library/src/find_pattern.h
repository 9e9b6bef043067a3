// SPDX-License-Identifier: MIT
// The compiled pattern: what every search runs over. It is built once from the
// caller's bytes, holds its own two copies of them (exact and case-folded),
// one bad-character skip table for each of the four scans and the plan of how
// to scan, and is only read afterwards, so any number of scans may run over
// one record at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scan_path.h"
#include "scan_plan.h"
#include "tuning.h"

namespace seekra {

class FindPattern {
public:
    // Copies count bytes from bytes (any values, zero included; count may be
    // 0). When a copy cannot be allocated the record is left unbuilt, owning
    // nothing: its owner tests built() and releases it without scanning.
    // The record's scans are planned for `path` (the active one unless the
    // owner knows better) and `scope` (scan_plan.h).
    FindPattern(const std::uint8_t* bytes, std::uint32_t count, const ScanPath& path = activeScanPath(),
                const PlanScope& scope = {}) noexcept;
    ~FindPattern();

    FindPattern(const FindPattern&) = delete;
    FindPattern& operator=(const FindPattern&) = delete;

    bool built() const noexcept { return length == 0 || (pattern != nullptr && upperPattern != nullptr); }

    // Forward scans take the region's first byte, backward scans its last
    // byte; both return the match's first byte or nullptr. None reads a byte
    // outside the region, none allocates.
    const std::uint8_t* scanForward(const std::uint8_t* text, std::uint32_t count) const noexcept {
        return plan.scans.forward(*this, text, count);
    }
    const std::uint8_t* scanForwardIC(const std::uint8_t* text, std::uint32_t count) const noexcept {
        return plan.scans.forwardIC(*this, text, count);
    }
    const std::uint8_t* scanBackward(const std::uint8_t* end, std::uint32_t count) const noexcept {
        return plan.scans.backward(*this, end, count);
    }
    const std::uint8_t* scanBackwardIC(const std::uint8_t* end, std::uint32_t count) const noexcept {
        return plan.scans.backwardIC(*this, end, count);
    }

    // The record is immutable once built; its fields stay readable so that
    // the scans and the tests can see exactly what was compiled.
    std::uint32_t length;                 // m
    std::uint8_t* pattern;                // m bytes, unchanged
    std::uint8_t* upperPattern;           // m bytes, each through foldCase
    std::uint32_t forwardSkip[256];       // m - 1 - (last offset of c), or m
    std::uint32_t backwardSkip[256];      // first offset of c, or m
    std::uint32_t forwardSkipIC[256];     // as forwardSkip, over upperPattern
    std::uint32_t backwardSkipIC[256];    // as backwardSkip, over upperPattern
    // (A one-shot record fills only the table its search reads, if any, and
    // may cover only part of the pattern: PlanScope.)

    ScanPlan plan;

    // The four tables lie back to back, so that a build fills them as one
    // span of wide stores.
    static constexpr std::size_t kSkipTableBytes = 4 * sizeof(forwardSkip);
    unsigned char* skipTables() noexcept { return reinterpret_cast<unsigned char*>(forwardSkip); }

private:
    // Allocates and fills both copies, or leaves neither allocated.
    bool copyPattern(const std::uint8_t* bytes) noexcept;
    // A copy's entries of both directions' tables, over the whole pattern.
    void fillSkipEntries(std::uint32_t (&forward)[256], std::uint32_t (&backward)[256],
                         const std::uint8_t* copy) noexcept;
    // The one table a search of `scope` reads (PlanScope), the others left
    // unwritten.
    void fillSearchedSkipTable(const PlanScope& scope) noexcept;
};

static_assert(offsetof(FindPattern, backwardSkipIC) + sizeof(FindPattern::backwardSkipIC) -
                      offsetof(FindPattern, forwardSkip) ==
                  FindPattern::kSkipTableBytes,
              "the four skip tables must be one span, in the order they are declared");

// A record on the C library's heap, built; null when its storage or one of
// its copies cannot be allocated, with nothing left allocated.
FindPattern* newFindPattern(const std::uint8_t* bytes, std::uint32_t count, const ScanPath& path = activeScanPath(),
                            const PlanScope& scope = {}) noexcept;
// Gets a record ready to be searched many times: the tables the strategy
// gives a handle of its length (strategy::handleTables), q-gram tables that
// every search would otherwise build for itself, or group sets. Without the
// memory for them the record stays as it was, as fast as a one-shot search.
// (Tests lower the lengths to reach those scans with short patterns.)
void prepareForManySearches(FindPattern& record, std::uint32_t qgramsFrom = tuning::kQgramPatternLength,
                            std::uint32_t gramSetsFrom = tuning::kGramSetPatternLength,
                            std::uint32_t twoValuedGramSetsFrom = tuning::kTwoValuedGramSetPatternLength) noexcept;
// What the tables of a handle of an m-byte pattern may take: its share of
// memory (tuning::kHandleBytes) less its record and copies.
std::size_t handleTableBytes(std::uint32_t m) noexcept;
// Destroys and releases a record from newFindPattern; null does nothing.
void deleteFindPattern(const FindPattern* record) noexcept;

}  // namespace seekra
