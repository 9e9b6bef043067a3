// SPDX-License-Identifier: MIT
// The two-way algorithm, written once over a view that reads the pattern and
// the text either forwards or from their last byte down, exactly or through
// the case fold. A backward search for the last occurrence is a forward search
// for the reversed pattern in the reversed region.
#include "two_way.h"

#include "stage_trace.h"

#include <cstddef>
#include <cstring>

#include "invariant.h"
#include "fold_case.h"

namespace seekra {
namespace {

constexpr std::size_t kNotFound = ~std::size_t{0};

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr bool kBigEndian = true;
#else
constexpr bool kBigEndian = false;  // x86, ARM64 and every Windows target
#endif

// Eight bytes in one load, in memory order.
std::uint64_t wordAt(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// foldCase on each byte of a word. The bytes a-z are those whose high bit is
// clear and whose low seven bits lie in 'a'..'z'; neither sum below carries
// out of its byte, and taking 0x20 from a letter borrows from no neighbour.
std::uint64_t foldCaseWord(std::uint64_t word) {
    constexpr std::uint64_t kEach = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x80 * kEach;
    const std::uint64_t low = word & ~kHighBits;
    const std::uint64_t fromA = low + (0x80 - 'a') * kEach;       // high bit set from 'a' up
    const std::uint64_t pastZ = low + (0x80 - ('z' + 1)) * kEach;  // high bit set past 'z'
    const std::uint64_t letters = fromA & ~pastZ & ~word & kHighBits;
    return word - (letters >> 2);  // 0x80 >> 2 is the case bit
}

// The offset of the first differing byte of two words that differ, counted
// from the lowest address (or from the highest one, `down`).
std::size_t firstDifference(std::uint64_t a, std::uint64_t b, bool down) {
    const std::uint64_t differ = a ^ b;
    SEEKRA_ASSERT(differ != 0);
#if defined(__GNUC__)
    const bool fromLowBits = down == kBigEndian;
    return static_cast<std::size_t>(fromLowBits ? __builtin_ctzll(differ) : __builtin_clzll(differ)) / 8;
#else
    std::size_t k = 0;
    const auto byteAt = [&](std::size_t i) { return (differ >> (8 * (kBigEndian ? 7 - i : i))) & 0xFF; };
    while (byteAt(down ? 7 - k : k) == 0) ++k;
    return k;
#endif
}

// Pattern byte i and text byte i in the direction of the search.
template <bool Reversed, bool IgnoreCase>
struct View {
    static constexpr std::size_t kWord = sizeof(std::uint64_t);

    const std::uint8_t* pattern;  // first byte in search order
    const std::uint8_t* text;

    std::uint8_t patternAt(std::size_t i) const { return Reversed ? *(pattern - i) : pattern[i]; }
    std::uint8_t textAt(std::size_t i) const {
        const std::uint8_t byte = Reversed ? *(text - i) : text[i];
        return IgnoreCase ? foldCase(byte) : byte;
    }

    // Given that pattern byte `at` equals its text byte: the first i in
    // (at, to) at which pattern byte i and text byte i + shift differ, or
    // `to`. The next seven bytes one at a time, then eight at a time (they lie
    // together in memory in either direction), then the rest one at a time.
    std::size_t firstMismatchAfter(std::size_t at, std::size_t to, std::size_t shift) const {
        std::size_t i = at + 1;
        const std::size_t bytesFirst = to - i > kWord - 1 ? i + (kWord - 1) : to;
        while (i < bytesFirst && patternAt(i) == textAt(i + shift)) ++i;
        if (i < bytesFirst) return i;
        for (; i + kWord <= to; i += kWord) {
            const std::uint64_t want = wordAt(Reversed ? pattern - (i + kWord - 1) : pattern + i);
            const std::uint64_t got = textWord(Reversed ? text - (i + shift + kWord - 1) : text + i + shift);
            if (want != got) return i + firstDifference(want, got, Reversed);
        }
        while (i < to && patternAt(i) == textAt(i + shift)) ++i;
        return i;
    }

    // The mirror, given that pattern byte to-1 equals its text byte: the
    // lowest i down to `from` from which pattern bytes i .. to-1 all equal
    // text bytes i + shift .. to-1 + shift.
    std::size_t lowestMatchingBelow(std::size_t from, std::size_t to, std::size_t shift) const {
        std::size_t i = to - 1;
        const std::size_t bytesFirst = i - from > kWord - 1 ? i - (kWord - 1) : from;
        while (i > bytesFirst && patternAt(i - 1) == textAt(i - 1 + shift)) --i;
        if (i > bytesFirst) return i;
        for (; i >= from + kWord; i -= kWord) {
            const std::size_t low = i - kWord;
            const std::uint64_t want = wordAt(Reversed ? pattern - (i - 1) : pattern + low);
            const std::uint64_t got = textWord(Reversed ? text - (i - 1 + shift) : text + low + shift);
            if (want != got) return i - firstDifference(want, got, !Reversed);
        }
        while (i > from && patternAt(i - 1) == textAt(i - 1 + shift)) --i;
        return i;
    }

private:
    static std::uint64_t textWord(const std::uint8_t* at) {
        return IgnoreCase ? foldCaseWord(wordAt(at)) : wordAt(at);
    }
};

struct Suffix {
    std::size_t start;
    std::size_t period;
};

// The lexicographically maximal suffix of x, for the byte order (greater =
// true) or its reverse, and that suffix's period. Invariant of the loop: the
// suffix at `start` is the maximal one among those starting at or below j, and
// x[j+1 .. j+k-1] repeats x[start+1 .. ] with the period `period`.
template <class ReadByte>
Suffix maximalSuffix(const ReadByte& at, std::size_t m, bool greater) {
    std::size_t start = 0, j = 0, k = 1, period = 1;
    while (j + k < m) {
        const std::uint8_t a = at(j + k);
        const std::uint8_t b = at(start + k - 1);
        if (greater ? a > b : a < b) {
            j += k;  // no suffix starting in start+1 .. j+k is larger: the period covers them all
            k = 1;
            period = j + 1 - start;
        } else if (a == b) {
            if (k != period) {
                ++k;
            } else {
                j += period;
                k = 1;
            }
        } else {
            start = j + 1;  // the suffix at j+1 beats the one at start
            j = start;
            k = period = 1;
        }
    }
    return {start, period};
}

// Windows start at j; the right part x[critical..m-1] is compared left to
// right, then the left part right to left. Invariant: no occurrence starts
// below j, and for a periodic pattern x[0..memory-1] is known to match the
// window at j already.
template <class V>
std::size_t twoWaySearch(const V& view, std::size_t m, std::size_t n, const TwoWayFactorization& f) {
    const std::size_t critical = f.critical;
    const std::size_t period = f.period;
    SEEKRA_ASSERT(m >= 1 && m <= n && critical < m && period >= 1);
    std::size_t j = 0;
    std::size_t memory = 0;
    // Each part's first byte is compared on its own, inline, and only a part
    // that starts to match goes on to the word compares. Adversarial text
    // makes most windows differ at the same offset, often the first: a
    // branch on a byte is predicted there, where the next window would wait
    // on a difference computed from a load ("a" x 32, "b", "a" x 32 over a
    // run of "a": twice as fast as with words from the first byte). It also
    // makes long runs of matching bytes ("b", "a" x 63 there), which words
    // after the first eight pass more than twice as fast as bytes.
    while (j <= n - m) {
        std::size_t i = critical > memory ? critical : memory;
        if (i < m && view.patternAt(i) == view.textAt(i + j)) i = view.firstMismatchAfter(i, m, j);
        if (i < m) {
            // A mismatch in the right part at i: by the critical factorisation
            // no window starting in j+1 .. j+i-critical can match.
            j += i - critical + 1;
            memory = 0;
            continue;
        }
        std::size_t left = critical;
        if (left > memory && view.patternAt(left - 1) == view.textAt(left - 1 + j)) {
            left = view.lowestMatchingBelow(memory, left, j);
        }
        if (left <= memory) return j;
        j += period;
        memory = f.periodic ? m - period : 0;
    }
    return kNotFound;
}

}  // namespace

TwoWayFactorization factorize(const std::uint8_t* bytes, std::uint32_t length, bool reversed) noexcept {
    const std::size_t m = length;
    if (m == 0) return {0, 1, false};
    const auto at = [&](std::size_t i) { return reversed ? bytes[m - 1 - i] : bytes[i]; };
    // The later of the two maximal suffixes is a critical position (the
    // critical factorisation theorem): the local period there is the period
    // of the whole pattern.
    const Suffix less = maximalSuffix(at, m, false);
    const Suffix greater = maximalSuffix(at, m, true);
    const Suffix chosen = less.start >= greater.start ? less : greater;
    const std::size_t critical = chosen.start;

    bool leftRepeats = critical + chosen.period <= m;
    for (std::size_t i = 0; leftRepeats && i < critical; ++i) leftRepeats = at(i) == at(i + chosen.period);
    if (leftRepeats) return {static_cast<std::uint32_t>(critical), static_cast<std::uint32_t>(chosen.period), true};
    // Not periodic: any move up to max(|u|, |v|) + 1 is safe.
    const std::size_t larger = critical > m - critical ? critical : m - critical;
    return {static_cast<std::uint32_t>(critical), static_cast<std::uint32_t>(larger + 1), false};
}

template <bool IgnoreCase>
const std::uint8_t* twoWayScanForward(const std::uint8_t* bytes, std::uint32_t m, const std::uint8_t* text,
                                      std::uint32_t count) noexcept {
    if (m == 0 || m > count) return nullptr;
    SEEKRA_TRACE(TwoWay, text);
    const TwoWayFactorization f = factorize(bytes, m, false);
    const View<false, IgnoreCase> view{bytes, text};
    const std::size_t at = twoWaySearch(view, m, count, f);
    return at == kNotFound ? nullptr : text + at;
}

template <bool IgnoreCase>
const std::uint8_t* twoWayScanBackward(const std::uint8_t* bytes, std::uint32_t m, const std::uint8_t* end,
                                       std::uint32_t count) noexcept {
    if (m == 0 || m > count) return nullptr;
    SEEKRA_TRACE(TwoWay, end - (m - 1));
    const TwoWayFactorization f = factorize(bytes, m, true);
    const View<true, IgnoreCase> view{bytes + (m - 1), end};
    const std::size_t at = twoWaySearch(view, m, count, f);
    return at == kNotFound ? nullptr : end - (at + m - 1);  // the match's lowest byte
}

template const std::uint8_t* twoWayScanForward<false>(const std::uint8_t*, std::uint32_t, const std::uint8_t*,
                                                      std::uint32_t) noexcept;
template const std::uint8_t* twoWayScanForward<true>(const std::uint8_t*, std::uint32_t, const std::uint8_t*,
                                                     std::uint32_t) noexcept;
template const std::uint8_t* twoWayScanBackward<false>(const std::uint8_t*, std::uint32_t, const std::uint8_t*,
                                                       std::uint32_t) noexcept;
template const std::uint8_t* twoWayScanBackward<true>(const std::uint8_t*, std::uint32_t, const std::uint8_t*,
                                                      std::uint32_t) noexcept;

}  // namespace seekra
