// SPDX-License-Identifier: MIT
#include "qgram_table.h"

#include "heap.h"

namespace seekra {

namespace {

constexpr std::uint16_t cappedShift(std::uint32_t shift) {
    return shift > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(shift);  // a shorter move is always safe
}

void fill(QgramTable& table, std::uint16_t shift) noexcept {
    for (std::size_t k = 0, buckets = table.buckets(); k < buckets; ++k) table.shift[k] = shift;
}

}  // namespace

unsigned qgramBucketBitsFor(std::uint32_t m, std::size_t bytes) noexcept {
    const std::size_t groups = m - QgramTable::kGram + 1;
    unsigned bits = QgramTable::kFewestBucketBits;
    // Two tables of uint16_t shifts after the four headers.
    while (bits < QgramTable::kMostBucketBits && groups * QgramTable::kBucketsPerGroup > (std::size_t{1} << bits) &&
           sizeof(QgramTables) + (std::size_t{4} << (bits + 1)) <= bytes) {
        ++bits;
    }
    return bits;
}

void buildForwardQgramTable(QgramTable& table, const std::uint8_t* bytes, std::uint32_t m) noexcept {
    constexpr std::uint32_t q = QgramTable::kGram;
    // A group of the text found nowhere in the pattern lets the window pass it.
    fill(table, cappedShift(m - q + 1));
    // The group ending at p, for every p but the last: the next window that
    // could match puts p's group under the one read. Ascending, so that the
    // nearest copy to the end writes its bucket last.
    for (std::uint32_t p = q - 1; p + 1 < m; ++p) {
        table.shift[table.bucketOf<false>(bytes + p - (q - 1))] = cappedShift(m - 1 - p);
    }
    std::uint16_t& last = table.shift[table.bucketOf<false>(bytes + m - q)];
    table.shiftOnHit = last;
    last = 0;
}

void buildBackwardQgramTable(QgramTable& table, const std::uint8_t* bytes, std::uint32_t m) noexcept {
    constexpr std::uint32_t q = QgramTable::kGram;
    fill(table, cappedShift(m - q + 1));
    // The group starting at p, for every p but the first; descending, so that
    // the nearest copy to the start writes its bucket last.
    for (std::uint32_t p = m - q; p >= 1; --p) {
        table.shift[table.bucketOf<false>(bytes + p)] = cappedShift(p);
    }
    std::uint16_t& first = table.shift[table.bucketOf<false>(bytes)];
    table.shiftOnHit = first;
    first = 0;
}

QgramTables* newQgramTables(const std::uint8_t* folded, std::uint32_t m, std::size_t bytes) noexcept {
    const unsigned bits = qgramBucketBitsFor(m, bytes);
    const std::size_t buckets = std::size_t{1} << bits;
    void* block = allocateBytes(sizeof(QgramTables) + 2 * buckets * sizeof(std::uint16_t));
    if (block == nullptr) return nullptr;
    auto* tables = static_cast<QgramTables*>(block);
    auto* const shifts = reinterpret_cast<std::uint16_t*>(static_cast<unsigned char*>(block) + sizeof(QgramTables));
    tables->forward = {shifts, bits, QgramTable::kCaseBits, 0};
    tables->backward = {shifts + buckets, bits, QgramTable::kCaseBits, 0};
    buildForwardQgramTable(tables->forward, folded, m);
    buildBackwardQgramTable(tables->backward, folded, m);
    tables->forwardIC = tables->forward;
    tables->backwardIC = tables->backward;
    return tables;
}

}  // namespace seekra
