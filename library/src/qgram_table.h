// SPDX-License-Identifier: MIT
// Shift tables over q-grams, for long patterns: a Horspool scan that reads the
// four bytes at one end of a window and moves by how far the nearest copy of
// those four bytes lies inside the pattern. On typical text most four-byte
// groups of the text do not occur in a long pattern at all, so the scan moves
// almost m bytes after reading four: it skips text, where the vector filter
// reads every window.
//
// Groups are hashed into kBuckets entries; groups that share a bucket keep
// the smaller shift, so a collision only ever shortens a move. A case-
// insensitive table hashes every group with the case bits set, which puts
// both cases of a letter (and a few other pairs of bytes) in one bucket: the
// same kind of harmless collision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace seekra {

struct QgramTable {
    static constexpr std::size_t kGram = 4;
    static constexpr unsigned kBucketBits = 13;
    static constexpr std::size_t kBuckets = std::size_t{1} << kBucketBits;

    // The move when the window's own end group is read: it lines the next copy
    // of that group in the pattern up with it (or passes the group by).
    std::uint32_t shiftOnHit;
    // 0 for the bucket of the window's own end group; otherwise the move.
    std::uint16_t shift[kBuckets];

    template <bool IgnoreCase>
    static std::size_t bucketOf(const std::uint8_t* at) noexcept {
        std::uint32_t gram;
        std::memcpy(&gram, at, sizeof gram);
        if constexpr (IgnoreCase) gram |= 0x20202020u;
        return (gram * 0x9E3779B1u) >> (32 - kBucketBits);
    }
};

// Fills a table for bytes[0..m-1] as the scan compares them (the folded copy
// for a case-insensitive scan), m >= QgramTable::kGram. Forwards the
// group read is the window's last four bytes, backwards its first four.
void buildForwardQgramTable(QgramTable& table, const std::uint8_t* bytes, std::uint32_t m, bool ignoreCase) noexcept;
void buildBackwardQgramTable(QgramTable& table, const std::uint8_t* bytes, std::uint32_t m, bool ignoreCase) noexcept;

// The four tables of a record that is searched many times (a handle), built
// once; a one-shot search builds the one it needs when the region is long
// enough to pay for it.
struct QgramTables {
    QgramTable forward;
    QgramTable forwardIC;
    QgramTable backward;
    QgramTable backwardIC;
};

}  // namespace seekra
