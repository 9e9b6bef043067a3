// SPDX-License-Identifier: MIT
// The eight-byte groups of a pattern, as marks in a hashed map, for scans
// that skip text under a long pattern. A window of m bytes holds m - 7
// whole groups, so the scan looks up one group of the text in every m - 7
// windows: where the group is not the pattern's, none of the windows that
// hold it can match. On typical text (and on small alphabets, where eight
// bytes still make many thousand groups) the text's groups are almost never
// the pattern's, and the scan reads eight bytes and one mark for every m - 7
// windows, where a filter reads every window. The lookups do not depend on
// each other, unlike a shift table's.
//
// A group whose mark is set is looked up once more, by another hash, in a
// map of byte slots, which tells where in the pattern its group is, when the
// slot holds one group only: a stretch whose group finds such a slot can
// match at one window only, which is verified on its own, with none of a
// filter call's setup. (English under an absent 64-byte pattern: its common
// groups, " of the ", are in the text every few kilobytes.) A clear slot rules
// the group out as a clear mark does. A long pattern's marks are a bit each,
// eight times as many in the same bytes: a handle's set is sized to the
// handle's memory. Groups that share a mark or a slot only ever let a window
// through, so the set never loses a match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace seekra {

// A set's marks (bytes or bits), how many bits of a group's hash pick one, its
// slots (bytes) and the bits of another hash that pick one, and how long
// its groups are.
struct GramSet {
    // Eight bytes, or sixteen for a pattern of at most kFewValues distinct
    // bytes: eight bytes of two-letter text make only 256 groups, nearly all
    // of them in any long pattern over the same letters, and every stretch
    // would be let through.
    static constexpr std::size_t kGram = 8;
    static constexpr std::size_t kLongGram = 16;
    static constexpr std::size_t kFewValues = 3;
    // Marks are a byte each up to 2^kMostByteMarkBits of them, so that a
    // lookup is one load and no shift, and a bit each from kFewestBitMarkBits
    // on, eight times as many in the same bytes: the byte marks for a set
    // that holds kByteMarksPerGroup of them a group, the bits for a longer
    // pattern, whose lookups are fewer and whose marks would otherwise pass
    // too many groups (gramSetShapeFor). Each group of the text that passes
    // both its mark and its slot costs a verification or a filter call over
    // m - 7 windows, so that a long pattern gains from a sparser set as far
    // as it can hold one (bench/TRIED.md, "Long patterns and group sets").
    static constexpr unsigned kFewestMarkBits = 10;
    static constexpr unsigned kMostByteMarkBits = 12;
    static constexpr unsigned kFewestBitMarkBits = kMostByteMarkBits + 1;
    static constexpr unsigned kMostMarkBits = 19;
    static constexpr std::size_t kByteMarksPerGroup = 16;
    static constexpr std::size_t kMarksPerGroup = 128;
    // A handle's slots, from kFewestSlotBits to kMostSlotBits and no more
    // than kSlotsPerGroup a group.
    static constexpr unsigned kFewestSlotBits = 9;
    static constexpr unsigned kMostSlotBits = 16;
    static constexpr std::size_t kSlotsPerGroup = 16;
    // A one-shot search's set, 8 KiB on the stack, byte marks and slots,
    // which stays in the nearest cache beside the text.
    static constexpr unsigned kOneShotMarkBits = 12;
    static constexpr unsigned kOneShotSlotBits = 12;

    static constexpr bool byteMarks(unsigned markBits) { return markBits <= kMostByteMarkBits; }
    static constexpr std::size_t markBytes(unsigned markBits) {
        return byteMarks(markBits) ? std::size_t{1} << markBits : (std::size_t{1} << markBits) / 8;
    }

    // A slot: kNoGroup, or the offset in the pattern of its one group plus
    // one, or kSeveralGroups where more than one group hashes to it (or one
    // beyond kFarthestOffset).
    static constexpr std::uint8_t kNoGroup = 0;
    static constexpr std::uint8_t kSeveralGroups = 255;
    static constexpr std::size_t kFarthestOffset = kSeveralGroups - 2;

    // Two maps of 1024 bits, each marking the hashes of the pattern's
    // eight-byte groups by bits of the same product as the marks', for
    // scans that look up eight groups of the text at once in vector
    // registers: a group whose bit is clear in either map is not the
    // pattern's. (Left clear for sixteen-byte groups, which no such scan
    // looks up.)
    static constexpr unsigned kSummaryBits = 10;
    static constexpr std::size_t kSummaryWords = (std::size_t{1} << kSummaryBits) / 64;
    static constexpr unsigned kFirstSummaryShift = 64 - kSummaryBits;
    static constexpr unsigned kSecondSummaryShift = kFirstSummaryShift - kSummaryBits;

    std::uint64_t* marks;  // 2^markBits bytes or bits (byteMarks), 64 bits a word
    std::uint8_t* slots;   // 2^slotBits
    unsigned markBits;
    unsigned slotBits;
    unsigned gram;  // kGram or kLongGram
    std::uint64_t summary[2][kSummaryWords];
    // kGramCaseBits in a set built folded that an exact scan reads too (a
    // handle's, whose two scans share one set of twice the size), else 0:
    // every group is hashed with these bits set whichever scan looks it up.
    // A folded group stands for every case of it, so a set built folded only
    // ever lets more windows through an exact scan.
    std::uint64_t caseBits;
};

// The group length for the pattern bytes[0..m-1], m >= GramSet::kGram.
unsigned gramLengthFor(const std::uint8_t* bytes, std::size_t m) noexcept;

// The mark bits and the slot bits of a handle's set for a pattern of m >=
// kGram bytes, whose block may take up to `bytes`.
struct GramSetShape {
    unsigned markBits;
    unsigned slotBits;
};
GramSetShape gramSetShapeFor(std::size_t m, std::size_t bytes) noexcept;

// Both scans' sets, for a record searched many times (a handle), in one
// block with their marks and slots after them: one set, built folded, that
// both read (GramSet::caseBits).
struct GramSets {
    GramSet exact;
    GramSet folded;
};

// The sets for the folded copy of a pattern of m >= GramSet::kGram bytes, in
// a block of at most `bytes` where the smallest set fits; null when it cannot
// be allocated. The block is released with releaseBytes.
GramSets* newGramSets(const std::uint8_t* folded, std::size_t m, std::size_t bytes) noexcept;

// Fills `set` (its storage, shape and case bits given) with the groups of
// bytes[0..m-1] as the scan compares them (the folded copy for a
// case-insensitive scan), m >= set.gram.
void buildGramSet(GramSet& set, const std::uint8_t* bytes, std::size_t m, bool ignoreCase) noexcept;

// Internal linkage for what the scans run: the vector paths include this,
// each built for its own instruction set, and no copy may be the one the
// linker keeps for another.
namespace {

constexpr std::uint64_t kGramMultiplier = 0x9E3779B97F4A7C15u;
// The slots' hash: another odd multiplier, so that groups which share a mark
// seldom share a slot too.
constexpr std::uint64_t kSlotMultiplier = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kGramCaseBits = 0x2020202020202020u;

// The group of Gram bytes at `at` as the hashes take it. A case-insensitive
// scan takes every byte with its case bit set (and so does any scan of a set
// built folded, whose caseBits it passes): the two cases of a letter then
// share a mark and a slot, as some other pairs of bytes do, which only ever
// lets a window through.
template <bool IgnoreCase, std::size_t Gram>
inline std::uint64_t gramKeyOf(const std::uint8_t* at, std::uint64_t caseBits) noexcept {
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
    return low;
}

// The hash of the group at `at`, whose top bits pick its mark and the bits
// below them its summary's.
template <bool IgnoreCase, std::size_t Gram>
inline std::uint64_t gramHashOf(const std::uint8_t* at, std::uint64_t caseBits = 0) noexcept {
    return gramKeyOf<IgnoreCase, Gram>(at, caseBits) * kGramMultiplier;
}

// The slot of a group, from its key, in a set of 2^bits slots.
inline std::uint32_t gramSlotOf(std::uint64_t key, unsigned bits) noexcept {
    return static_cast<std::uint32_t>((key * kSlotMultiplier) >> (64 - bits));
}

// Whether the mark of hash `hash` is set (not 0) in a set of 2^bits marks.
inline std::uint64_t gramMarked(const std::uint64_t* marks, std::uint64_t hash, unsigned bits) noexcept {
    const std::uint64_t mark = hash >> (64 - bits);
    if (GramSet::byteMarks(bits)) return reinterpret_cast<const std::uint8_t*>(marks)[mark];
    return (marks[mark / 64] >> (mark % 64)) & 1;
}

// Whether the mark of the group at `at` is set (not 0) or not (0): where
// not, the group is not the set's. Gram and Bits as for gramMayBeIn. Free of
// branches where Bits is known, so that a scan tests a few groups at once
// and branches once.
template <bool IgnoreCase, std::size_t Gram, unsigned Bits = 0>
inline std::uint64_t gramMarkedIn(const GramSet& set, const std::uint8_t* at) noexcept {
    return gramMarked(set.marks, gramHashOf<IgnoreCase, Gram>(at, set.caseBits), Bits != 0 ? Bits : set.markBits);
}

// The slot of the group at `at` where its mark is set, else kNoGroup: not
// kNoGroup when it may be one of the set's. Gram is the set's group length;
// Bits, where not 0, its markBits known to the compiler: the lookups are the
// scan's whole work, and a shift by a count in a register, or a constant
// shift's result masked down to the set's size, made them slower. The slot
// is read only past a set mark, a branch that goes one way nearly always.
template <bool IgnoreCase, std::size_t Gram, unsigned Bits = 0>
inline std::uint8_t gramMayBeIn(const GramSet& set, const std::uint8_t* at) noexcept {
    const std::uint64_t key = gramKeyOf<IgnoreCase, Gram>(at, set.caseBits);
    if (gramMarked(set.marks, key * kGramMultiplier, Bits != 0 ? Bits : set.markBits) == 0) return GramSet::kNoGroup;
    return set.slots[gramSlotOf(key, set.slotBits)];
}

}  // namespace
}  // namespace seekra
