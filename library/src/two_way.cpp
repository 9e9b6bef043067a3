// SPDX-License-Identifier: MIT
// The two-way algorithm, written once over a view that reads the pattern and
// the text either forwards or from their last byte down, exactly or through
// the case fold. A backward search for the last occurrence is a forward search
// for the reversed pattern in the reversed region.
#include "two_way.h"

#include <cstddef>

#include "invariant.h"
#include "fold_case.h"

namespace seekra {
namespace {

constexpr std::size_t kNotFound = ~std::size_t{0};

// Pattern byte i and text byte i in the direction of the search.
template <bool Reversed, bool IgnoreCase>
struct View {
    const std::uint8_t* pattern;  // first byte in search order
    const std::uint8_t* text;

    std::uint8_t patternAt(std::size_t i) const { return Reversed ? *(pattern - i) : pattern[i]; }
    std::uint8_t textAt(std::size_t i) const {
        const std::uint8_t byte = Reversed ? *(text - i) : text[i];
        return IgnoreCase ? foldCase(byte) : byte;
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
    while (j <= n - m) {
        std::size_t i = critical > memory ? critical : memory;
        while (i < m && view.patternAt(i) == view.textAt(i + j)) ++i;
        if (i < m) {
            // A mismatch in the right part at i: by the critical factorisation
            // no window starting in j+1 .. j+i-critical can match.
            j += i - critical + 1;
            memory = 0;
            continue;
        }
        std::size_t left = critical;
        while (left > memory && view.patternAt(left - 1) == view.textAt(left - 1 + j)) --left;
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
    const TwoWayFactorization f = factorize(bytes, m, false);
    const View<false, IgnoreCase> view{bytes, text};
    const std::size_t at = twoWaySearch(view, m, count, f);
    return at == kNotFound ? nullptr : text + at;
}

template <bool IgnoreCase>
const std::uint8_t* twoWayScanBackward(const std::uint8_t* bytes, std::uint32_t m, const std::uint8_t* end,
                                       std::uint32_t count) noexcept {
    if (m == 0 || m > count) return nullptr;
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
