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

namespace seekra {

// The shortest pattern a handle builds q-gram tables for (qgram_table.h), and
// below that, group sets (gram_set.h). The group-set scan's lookups do not
// wait on each other, where the shift table's each wait on the last; with a
// set that grows with the pattern it is the faster one up to here (an absent
// pattern over random bytes and English, whole region, GB/s: at 1024 bytes
// 464 and 287 against 102 and 94, at 4096 377 and 322 against 273 and 290).
inline constexpr std::uint32_t kQgramPatternLength = 4096;
inline constexpr std::uint32_t kGramSetPatternLength = 32;
// A pattern of two values gets group sets only from here where its path's
// plane is the faster filter below it (BitPlanes::beforeGramSets: AVX-512,
// over 4 MiB of 0/1 text, absent patterns: at 32 bytes 1.5 times as fast as
// the group sets, at 40 1.2 times, at 48 as fast, at 63 0.8 times). Over
// three or four values the group sets are faster from 32.
inline constexpr std::uint32_t kTwoValuedGramSetPatternLength = 48;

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

    ScanPlan plan;

    // The four tables lie back to back, so that a build fills them as one
    // span of wide stores.
    static constexpr std::size_t kSkipTableBytes = 4 * sizeof(forwardSkip);
    unsigned char* skipTables() noexcept { return reinterpret_cast<unsigned char*>(forwardSkip); }

private:
    // Allocates and fills both copies, or leaves neither allocated.
    bool copyPattern(const std::uint8_t* bytes) noexcept;
};

static_assert(offsetof(FindPattern, backwardSkipIC) + sizeof(FindPattern::backwardSkipIC) -
                      offsetof(FindPattern, forwardSkip) ==
                  FindPattern::kSkipTableBytes,
              "the four skip tables must be one span, in the order they are declared");

// A record on the C library's heap, built; null when its storage or one of
// its copies cannot be allocated, with nothing left allocated.
FindPattern* newFindPattern(const std::uint8_t* bytes, std::uint32_t count, const ScanPath& path = activeScanPath(),
                            const PlanScope& scope = {}) noexcept;
// Gets a record ready to be searched many times: for a pattern of at least
// qgramsFrom bytes, the q-gram tables every search would otherwise build for
// itself; for a shorter one of at least gramSetsFrom bytes (of at least
// twoValuedGramSetsFrom, where both copies' planes come first),
// the group sets. Without the memory for them the record stays as it was,
// as fast as a one-shot search. (Tests lower the lengths to reach those
// scans with short patterns.)
void prepareForManySearches(FindPattern& record, std::uint32_t qgramsFrom = kQgramPatternLength,
                            std::uint32_t gramSetsFrom = kGramSetPatternLength,
                            std::uint32_t twoValuedGramSetsFrom = kTwoValuedGramSetPatternLength) noexcept;
// Destroys and releases a record from newFindPattern; null does nothing.
void deleteFindPattern(const FindPattern* record) noexcept;

}  // namespace seekra
