// SPDX-License-Identifier: MIT
// Shift tables over q-grams, for long patterns: a Horspool scan that reads the
// four bytes at one end of a window and moves by how far the nearest copy of
// those four bytes lies inside the pattern. On typical text most four-byte
// groups of the text do not occur in a long pattern at all, so the scan moves
// almost m bytes after reading four: it skips text, where the vector filter
// reads every window.
//
// Groups are hashed into 2^bucketBits entries; groups that share a bucket
// keep the smaller shift, so a collision only ever shortens a move. A table
// built folded hashes every group with the case bits set, which puts both
// cases of a letter (and a few other pairs of bytes) in one bucket: the same
// kind of harmless collision, so that an exact scan may read it too (a
// handle's two scans of a direction share one table of twice the buckets).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace seekra {

struct QgramTable {
    static constexpr std::size_t kGram = 4;
    static constexpr std::uint32_t kCaseBits = 0x20202020u;
    // A one-shot search's table, 16 KiB on the stack. A handle's is sized to
    // the handle's share of memory (tuning::kHandleBytes), from
    // kFewestBucketBits and to no more than kBucketsPerGroup buckets a
    // group: a fuller table moves less a group read. Up to kMostBucketBits,
    // twice a one-shot table's buckets, so that the longest patterns' handles
    // hold no more than they did with four tables of 8192 ("Handle memory").
    static constexpr unsigned kOneShotBucketBits = 13;
    static constexpr unsigned kFewestBucketBits = 10;
    static constexpr unsigned kMostBucketBits = 14;
    static constexpr std::size_t kBucketsPerGroup = 4;

    // 0 for the bucket of the window's own end group; otherwise the move.
    std::uint16_t* shift;
    unsigned bucketBits;
    // kCaseBits in a table built folded, whichever scan reads it; else 0.
    std::uint32_t caseBits;
    // The move when the window's own end group is read: it lines the next copy
    // of that group in the pattern up with it (or passes the group by).
    std::uint32_t shiftOnHit;

    std::size_t buckets() const noexcept { return std::size_t{1} << bucketBits; }

    template <bool IgnoreCase>
    std::size_t bucketOf(const std::uint8_t* at) const noexcept {
        std::uint32_t gram;
        std::memcpy(&gram, at, sizeof gram);
        gram |= IgnoreCase ? kCaseBits : caseBits;
        return (gram * 0x9E3779B1u) >> (32 - bucketBits);
    }
};

// Fills a table for bytes[0..m-1] as the scan compares them (the folded copy
// for a case-insensitive scan, and for any table built folded), m >=
// QgramTable::kGram; its shift, bucketBits and caseBits are set. Forwards
// the group read is the window's last four bytes, backwards its first four.
void buildForwardQgramTable(QgramTable& table, const std::uint8_t* bytes, std::uint32_t m) noexcept;
void buildBackwardQgramTable(QgramTable& table, const std::uint8_t* bytes, std::uint32_t m) noexcept;

// The bucket bits of a handle's tables for a pattern of m >= kGram bytes,
// whose block may take up to `bytes`.
unsigned qgramBucketBitsFor(std::uint32_t m, std::size_t bytes) noexcept;

// The four tables of a record that is searched many times (a handle), built
// once, in one block with their shifts after them: the two of a direction
// are one table built folded. A one-shot search builds the one it needs when
// the region is long enough to pay for it.
struct QgramTables {
    QgramTable forward;
    QgramTable forwardIC;
    QgramTable backward;
    QgramTable backwardIC;
};

// The tables for the folded copy of a pattern of m >= QgramTable::kGram
// bytes, in a block of at most `bytes` where the fewest buckets fit; null
// when it cannot be allocated. The block is released with releaseBytes.
QgramTables* newQgramTables(const std::uint8_t* folded, std::uint32_t m, std::size_t bytes) noexcept;

}  // namespace seekra
