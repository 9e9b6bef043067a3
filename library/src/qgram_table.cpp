// SPDX-License-Identifier: MIT
#include "qgram_table.h"

namespace seekra {

namespace {

constexpr std::uint16_t cappedShift(std::uint32_t shift) {
    return shift > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(shift);  // a shorter move is always safe
}

std::size_t bucketOf(const std::uint8_t* at, bool ignoreCase) {
    return ignoreCase ? QgramTable::bucketOf<true>(at) : QgramTable::bucketOf<false>(at);
}

}  // namespace

void buildForwardQgramTable(QgramTable& table, const std::uint8_t* bytes, std::uint32_t m, bool ignoreCase) noexcept {
    constexpr std::uint32_t q = QgramTable::kGram;
    // A group of the text found nowhere in the pattern lets the window pass it.
    const std::uint16_t pass = cappedShift(m - q + 1);
    for (std::uint16_t& entry : table.shift) entry = pass;
    // The group ending at p, for every p but the last: the next window that
    // could match puts p's group under the one read. Ascending, so that the
    // nearest copy to the end writes its bucket last.
    for (std::uint32_t p = q - 1; p + 1 < m; ++p) {
        table.shift[bucketOf(bytes + p - (q - 1), ignoreCase)] = cappedShift(m - 1 - p);
    }
    std::uint16_t& last = table.shift[bucketOf(bytes + m - q, ignoreCase)];
    table.shiftOnHit = last;
    last = 0;
}

void buildBackwardQgramTable(QgramTable& table, const std::uint8_t* bytes, std::uint32_t m, bool ignoreCase) noexcept {
    constexpr std::uint32_t q = QgramTable::kGram;
    const std::uint16_t pass = cappedShift(m - q + 1);
    for (std::uint16_t& entry : table.shift) entry = pass;
    // The group starting at p, for every p but the first; descending, so that
    // the nearest copy to the start writes its bucket last.
    for (std::uint32_t p = m - q; p >= 1; --p) {
        table.shift[bucketOf(bytes + p, ignoreCase)] = cappedShift(p);
    }
    std::uint16_t& first = table.shift[bucketOf(bytes, ignoreCase)];
    table.shiftOnHit = first;
    first = 0;
}

}  // namespace seekra
