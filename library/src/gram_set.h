// SPDX-License-Identifier: MIT
// The eight-byte groups of a pattern, as slots of a hashed map, for scans
// that skip text under a long pattern. A window of m bytes holds m - 7 whole
// groups, so the scan looks up one group of the text in every m - 7 windows:
// where the group is not the pattern's, none of the windows that hold it can
// match. On typical text (and on small alphabets, where eight bytes still
// make many thousand groups) the text's groups are almost never the
// pattern's, and the scan reads eight bytes and one slot for every m - 7
// windows, where a filter reads every window. The lookups do not depend on
// each other, unlike a shift table's.
//
// Groups that share a slot only ever let a window through, so the set never
// loses a match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace seekra {

struct GramSet {
    static constexpr std::size_t kGram = 8;
    // A byte a slot, so that a lookup is one load and no shift: 8 KiB, of which
    // a pattern of 500 bytes marks 6%, one of 1000 bytes 12%.
    static constexpr unsigned kSlotBits = 13;

    std::uint8_t slots[std::size_t{1} << kSlotBits];
};

// Both copies' sets, for a record searched many times (a handle).
struct GramSets {
    GramSet exact;
    GramSet folded;
};

// Fills `set` with the groups of bytes[0..m-1] as the scan compares them (the
// folded copy for a case-insensitive scan), m >= GramSet::kGram.
void buildGramSet(GramSet& set, const std::uint8_t* bytes, std::size_t m, bool ignoreCase) noexcept;

// Internal linkage for what the scans run: the vector paths include this,
// each built for its own instruction set, and no copy may be the one the
// linker keeps for another.
namespace {

// The slot of the group at `at` (GramSet::kGram bytes). A case-insensitive
// scan hashes the group with every byte's case bit set: the two cases of a
// letter then share a slot, as some other pairs of bytes do, which only ever
// lets a window through.
template <bool IgnoreCase>
inline std::uint32_t gramSlotOf(const std::uint8_t* at) noexcept {
    std::uint64_t gram;
    std::memcpy(&gram, at, sizeof gram);
    if constexpr (IgnoreCase) gram |= 0x2020202020202020u;
    return static_cast<std::uint32_t>((gram * 0x9E3779B97F4A7C15u) >> (64 - GramSet::kSlotBits));
}

// Nonzero when the group at `at` may be one of the set's.
template <bool IgnoreCase>
inline std::uint8_t gramMayBeIn(const GramSet& set, const std::uint8_t* at) noexcept {
    return set.slots[gramSlotOf<IgnoreCase>(at)];
}

}  // namespace
}  // namespace seekra
