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
// A slot also tells where in the pattern its group is, when it holds one
// group only: a stretch whose group finds such a slot can match at one window
// only, which is verified on its own, with none of a filter call's setup.
// (English under an absent 64-byte pattern: its common groups, " of the ",
// are in the text every few kilobytes.) Groups that share a slot only ever
// let a window through, so the set never loses a match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace seekra {

// A set's slots, a byte each so that a lookup is one load and no shift, how
// many bits of a group's hash pick one, and how long its groups are.
struct GramSet {
    // Eight bytes, or sixteen for a pattern of at most kFewValues distinct
    // bytes: eight bytes of two-letter text make only 256 groups, nearly all
    // of them in any long pattern over the same letters, and every stretch
    // would be let through.
    static constexpr std::size_t kGram = 8;
    static constexpr std::size_t kLongGram = 16;
    static constexpr std::size_t kFewValues = 3;
    // A one-shot search's set, 8 KiB on the stack, which stays in the nearest
    // cache beside the text. A handle's set is sized to the handle's share of
    // memory (tuning::kHandleBytes), from kFewestSlotBits up to kMostSlotBits
    // and to no more than kSlotsPerGroup slots a group: each slot a group of
    // the text finds marked costs a verification or a filter call over m - 7
    // windows, so that a long pattern gains from a sparser set as far as it
    // can hold one (bench/TRIED.md, "Long patterns and group sets").
    static constexpr unsigned kOneShotSlotBits = 13;
    static constexpr unsigned kFewestSlotBits = 11;
    static constexpr unsigned kMostSlotBits = 16;
    static constexpr std::size_t kSlotsPerGroup = 64;

    // A slot: kNoGroup, or the offset in the pattern of its one group plus
    // one, or kSeveralGroups where more than one group hashes to it (or one
    // beyond kFarthestOffset).
    static constexpr std::uint8_t kNoGroup = 0;
    static constexpr std::uint8_t kSeveralGroups = 255;
    static constexpr std::size_t kFarthestOffset = kSeveralGroups - 2;

    // Two maps of 1024 bits, each marking the hashes of the pattern's
    // eight-byte groups by other bits of the same product as the slots', for
    // scans that look up eight groups of the text at once in vector
    // registers: a group whose bit is clear in either map is not the
    // pattern's. (Left clear for sixteen-byte groups, which no such scan
    // looks up.)
    static constexpr unsigned kSummaryBits = 10;
    static constexpr std::size_t kSummaryWords = (std::size_t{1} << kSummaryBits) / 64;
    static constexpr unsigned kFirstSummaryShift = 64 - kSummaryBits;
    static constexpr unsigned kSecondSummaryShift = kFirstSummaryShift - kSummaryBits;

    std::uint8_t* slots;
    unsigned slotBits;
    unsigned gram;  // kGram or kLongGram
    std::uint64_t summary[2][kSummaryWords];
    // kGramCaseBits in a set built folded that an exact scan reads too (a
    // handle's, whose two scans share one set of twice the slots), else 0:
    // every group is hashed with these bits set whichever scan looks it up.
    // A folded group stands for every case of it, so a set built folded only
    // ever lets more windows through an exact scan.
    std::uint64_t caseBits;
};

// The group length for the pattern bytes[0..m-1], m >= GramSet::kGram.
unsigned gramLengthFor(const std::uint8_t* bytes, std::size_t m) noexcept;

// The slot bits of a handle's set for a pattern of m >= kGram bytes, whose
// block may take up to `bytes`.
unsigned gramSlotBitsFor(std::size_t m, std::size_t bytes) noexcept;

// Both scans' sets, for a record searched many times (a handle), in one
// block with their slots after them: one set of slots, built folded, that
// both read (GramSet::caseBits).
struct GramSets {
    GramSet exact;
    GramSet folded;
};

// The sets for the folded copy of a pattern of m >= GramSet::kGram bytes, in
// a block of at most `bytes` where the fewest slots fit; null when it cannot
// be allocated. The block is released with releaseBytes.
GramSets* newGramSets(const std::uint8_t* folded, std::size_t m, std::size_t bytes) noexcept;

// Fills `set` with the groups of bytes[0..m-1] as the scan compares them (the
// folded copy for a case-insensitive scan), m >= set.gram.
void buildGramSet(GramSet& set, const std::uint8_t* bytes, std::size_t m, bool ignoreCase) noexcept;

// Internal linkage for what the scans run: the vector paths include this,
// each built for its own instruction set, and no copy may be the one the
// linker keeps for another.
namespace {

constexpr std::uint64_t kGramMultiplier = 0x9E3779B97F4A7C15u;
constexpr std::uint64_t kGramCaseBits = 0x2020202020202020u;

// The hash of the group of Gram bytes at `at`, whose top bits pick its slot
// and the bits below them its summary's. A case-insensitive scan hashes the
// group with every byte's case bit set (and so does any scan of a set built
// folded, whose caseBits it passes): the two cases of a letter then share
// a slot, as some other pairs of bytes do, which only ever lets a window
// through.
template <bool IgnoreCase, std::size_t Gram>
inline std::uint64_t gramHashOf(const std::uint8_t* at, std::uint64_t caseBits = 0) noexcept {
    static_assert(Gram == GramSet::kGram || Gram == GramSet::kLongGram);
    const std::uint64_t setBits = IgnoreCase ? kGramCaseBits : caseBits;
    std::uint64_t low;
    std::memcpy(&low, at, sizeof low);
    low |= setBits;
    if constexpr (Gram == GramSet::kLongGram) {
        // Both halves through one multiply, the second turned by half a
        // byte: two- and three-letter text differs in the low bits of each
        // byte, which the turn moves to where the first half's are not. (A
        // multiply for each half made the lookups slower.)
        std::uint64_t high;
        std::memcpy(&high, at + sizeof low, sizeof high);
        high |= setBits;
        low ^= (high << 4) | (high >> 60);
    }
    return low * kGramMultiplier;
}

// The slot of the group at `at` in a set of 2^bits slots.
template <bool IgnoreCase, std::size_t Gram>
inline std::uint32_t gramSlotOf(const std::uint8_t* at, unsigned bits, std::uint64_t caseBits = 0) noexcept {
    return static_cast<std::uint32_t>(gramHashOf<IgnoreCase, Gram>(at, caseBits) >> (64 - bits));
}

// The slot of the group at `at`: not kNoGroup when it may be one of the
// set's. Gram is the set's group length; Bits, where not 0, its slotBits
// known to the compiler: the lookups are the scan's whole work, and a shift
// by a count in a register, or a constant shift's result masked down to the
// set's size, made them slower.
template <bool IgnoreCase, std::size_t Gram, unsigned Bits = 0>
inline std::uint8_t gramMayBeIn(const GramSet& set, const std::uint8_t* at) noexcept {
    return set.slots[gramSlotOf<IgnoreCase, Gram>(at, Bits != 0 ? Bits : set.slotBits, set.caseBits)];
}

}  // namespace
}  // namespace seekra
