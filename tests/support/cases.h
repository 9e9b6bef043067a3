// SPDX-License-Identifier: MIT
// The shared table of cases: each a pattern, a region, the bytes that lie in
// memory just outside the region (which no search may read or report), and the
// four expected offsets. Every entry point and every scan path runs it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reference.h"

namespace seekra::test {

inline constexpr int kNone = -1;

struct Case {
    std::string pattern;
    std::string region;
    int forward, forwardIC, backward, backwardIC;  // offsets, kNone for null
    std::string before = {};  // bytes just below the region's first byte
    std::string after = {};   // bytes just above the region's last byte
};

// The case's expected offset for one kind of search, none for kNone.
inline std::optional<std::uint32_t> expectedFor(const Case& c, Kind kind) {
    const int offset = kind == Kind::Forward     ? c.forward
                       : kind == Kind::ForwardIC ? c.forwardIC
                       : kind == Kind::Backward  ? c.backward
                                                 : c.backwardIC;
    if (offset == kNone) return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

inline std::string operator""_b(const char* text, std::size_t size) { return std::string(text, size); }

inline const std::vector<Case>& sharedCases() {
    static const std::string animals = "Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat";
    static const std::vector<Case> cases = {
        // The animal list: first, last, inner, across case.
        {"Tiger", animals, 0, 0, 0, 0},
        {"Wild Cat", animals, 36, 36, 36, 36},
        {"Lion", animals, 7, 7, 7, 7},
        {"lion", animals, kNone, 7, kNone, 7},
        {"LION", animals, kNone, 7, kNone, 7},
        {"a", animals, 17, 17, 42, 42},
        {"A", animals, kNone, 17, kNone, 42},
        {"Jaguar", animals, 22, 22, 22, 22},
        {"Wild Dog", animals, kNone, kNone, kNone, kNone},
        {"Puma, Wild", animals, 30, 30, 30, 30},
        {animals, animals, 0, 0, 0, 0},
        {animals + "!", animals, kNone, kNone, kNone, kNone},
        // A match completed only by bytes outside the region is no match.
        {"Tiger", "Tige", kNone, kNone, kNone, kNone, "", "r"},
        {"abc", "bcx", kNone, kNone, kNone, kNone, "a", ""},
        {"ab", "xxa", kNone, kNone, kNone, kNone, "", "b"},
        // The worked scans, forwards and backwards.
        {"abcd", "aaddbbxabcdd", 7, 7, 7, 7},
        {"abcd", "abcdxaxaacx", 0, 0, 0, 0},
        // Overlaps and repeats.
        {"aaa", "aaaaa", 0, 0, 2, 2},
        {"aba", "ababa", 0, 0, 2, 2},
        {"ab", "aab", 1, 1, 1, 1},
        {"ab", "abcab", 0, 0, 3, 3},
        {"ab", "abab", 0, 0, 2, 2},
        {"abc", "xabc", 1, 1, 1, 1},
        {"abc", "abcx", 0, 0, 0, 0},
        {"abcd", "abce", kNone, kNone, kNone, kNone},
        // Lengths at the edges.
        {"abc", "b", kNone, kNone, kNone, kNone},
        {"abc", "", kNone, kNone, kNone, kNone},
        {"x", "", kNone, kNone, kNone, kNone},
        {"x", "x", 0, 0, 0, 0},
        {"", "abc", kNone, kNone, kNone, kNone},
        {"", "", kNone, kNone, kNone, kNone},
        // Case: letters alone fold.
        {"ABC", "xabcx", kNone, 1, kNone, 1},
        {"aBc", "AbC", kNone, 0, kNone, 0},
        {"abc", "ABCabc", 3, 0, 3, 3},
        {"abc", "abcABC", 0, 0, 0, 3},
        {"\x40", "\x60", kNone, kNone, kNone, kNone},
        {"\x5B", "\x7B", kNone, kNone, kNone, kNone},
        {"\xE4", "\xC4", kNone, kNone, kNone, kNone},
        {"\xE1", "\xC1", kNone, kNone, kNone, kNone},
        {"z{", "Z[z{", 2, 2, 2, 2},
        // Zero bytes and high bytes are data.
        {"a\0b"_b, "xa\0b"_b, 1, 1, 1, 1},
        {"a\0b"_b, "xa\0bx"_b, 1, 1, 1, 1},
        {"\0"_b, "ab\0\0c"_b, 2, 2, 3, 3},
        {"\xFF\x80", "\x80\xFF\x80\xFF", 1, 1, 1, 1},
        // Found by fuzzing: a forward skip loop that passed the last window
        // (n = m - 1 + four vector widths: AVX-512, then AVX2).
        {"ab", std::string(257, 'x'), kNone, kNone, kNone, kNone},
        {"ab", std::string(129, 'x'), kNone, kNone, kNone, kNone},
    };
    return cases;
}

}  // namespace seekra::test
