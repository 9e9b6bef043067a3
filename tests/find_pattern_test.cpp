// SPDX-License-Identifier: MIT
// The compiled record itself: its copies and its four tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "find_pattern.h"
#include "fold_case.h"
#include "scan_path.h"

namespace seekra {
namespace {

// Compiles small patterns into records and compares the stored bytes and all four skip tables,
// entry by entry, with values worked out by hand. The forward tables hold a byte's distance from
// its last occurrence to the pattern's end, the backward ones the index of its first occurrence,
// and absent bytes get the pattern's length. The length comes from the string's size, so patterns
// may contain zeros.
FindPattern compile(const std::string& bytes) {
    return FindPattern(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
}

// Every entry of table equals fallback, except the ones listed.
void expectTable(const std::uint32_t (&table)[256], std::uint32_t fallback,
                 const std::map<unsigned char, std::uint32_t>& entries, const char* name) {
    // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
    for (int c = 0; c < 256; ++c) {
        const auto listed = entries.find(static_cast<unsigned char>(c));
        EXPECT_EQ(table[c], listed == entries.end() ? fallback : listed->second) << name << "[" << c << "]";
    }
}

TEST(FoldCase, FoldsAsciiLowerCaseLettersOnly) {
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        // 'a' (0x61) becomes 'A' (0x41), while the neighbours '`' and '{' and every byte from 0x80
        // up stay as they are.
        const int want = (c >= 'a' && c <= 'z') ? c - 0x20 : c;
        EXPECT_EQ(foldCase(byte), want) << c;
    }
}

TEST(FindPattern, JaguarTables) {
    const FindPattern record = compile("Jaguar");
    ASSERT_EQ(record.length, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.pattern), 6), "Jaguar");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.upperPattern), 6), "JAGUAR");
    // 'a' stands at indexes 1 and 4; the last one counts here, giving 5 - 4 = 1.
    expectTable(record.forwardSkip, 6, {{'J', 5}, {'a', 1}, {'g', 3}, {'u', 2}, {'r', 0}}, "forwardSkip");
    // Here the first 'a' counts, giving 1.
    expectTable(record.backwardSkip, 6, {{'J', 0}, {'a', 1}, {'g', 2}, {'u', 3}, {'r', 5}}, "backwardSkip");
    // Keys are folded: lower-case 'a' keeps the default 6, so a lookup needs a folded byte.
    expectTable(record.forwardSkipIC, 6, {{'J', 5}, {'A', 1}, {'G', 3}, {'U', 2}, {'R', 0}}, "forwardSkipIC");
    expectTable(record.backwardSkipIC, 6, {{'J', 0}, {'A', 1}, {'G', 2}, {'U', 3}, {'R', 5}}, "backwardSkipIC");
}

TEST(FindPattern, OneBytePattern) {
    const FindPattern record = compile("q");
    expectTable(record.forwardSkip, 1, {{'q', 0}}, "forwardSkip");
    expectTable(record.backwardSkip, 1, {{'q', 0}}, "backwardSkip");
    expectTable(record.forwardSkipIC, 1, {{'Q', 0}}, "forwardSkipIC");
    expectTable(record.backwardSkipIC, 1, {{'Q', 0}}, "backwardSkipIC");
}

TEST(FindPattern, EmptyPatternHasZeroEverywhere) {
    const FindPattern record = compile("");
    EXPECT_EQ(record.length, 0u);
    expectTable(record.forwardSkip, 0, {}, "forwardSkip");
    expectTable(record.backwardSkip, 0, {}, "backwardSkip");
    expectTable(record.forwardSkipIC, 0, {}, "forwardSkipIC");
    expectTable(record.backwardSkipIC, 0, {}, "backwardSkipIC");
}

TEST(FindPattern, ZeroAndHighBytesAreEnteredUnchanged) {
    // The explicit length keeps the leading zero from ending the string. 0xE4 and 0xC4 differ only
    // in the case bit, so folding beyond ASCII would merge them.
    const std::string bytes("\0\x80\xE4\xC4\xFF\0", 6);
    const FindPattern record = compile(bytes);
    EXPECT_EQ(std::memcmp(record.pattern, bytes.data(), 6), 0);
    EXPECT_EQ(std::memcmp(record.upperPattern, bytes.data(), 6), 0);
    // Zero is both first and last, hence 0 in both directions.
    const std::map<unsigned char, std::uint32_t> forward = {{0x00, 0}, {0x80, 4}, {0xE4, 3}, {0xC4, 2}, {0xFF, 1}};
    const std::map<unsigned char, std::uint32_t> backward = {{0x00, 0}, {0x80, 1}, {0xE4, 2}, {0xC4, 3}, {0xFF, 4}};
    expectTable(record.forwardSkip, 6, forward, "forwardSkip");
    expectTable(record.forwardSkipIC, 6, forward, "forwardSkipIC");
    expectTable(record.backwardSkip, 6, backward, "backwardSkip");
    expectTable(record.backwardSkipIC, 6, backward, "backwardSkipIC");
}

// Each path's fill, not only the one this CPU makes the library use.
TEST(FindPattern, EveryScanPathFillsAllFourTables) {
    for (const ScanPathEntry& entry : kScanPaths) {
        const ScanPath* path = supportedScanPath(entry.id);
        if (path == nullptr) continue;
        FindPattern record = compile("Jaguar");
        const std::uint32_t value = 0x9E3779B9u;
        path->fillSkipTables(record, value);
        for (const std::uint32_t(&table)[256] :
             {std::cref(record.forwardSkip), std::cref(record.backwardSkip), std::cref(record.forwardSkipIC),
              std::cref(record.backwardSkipIC)}) {
            expectTable(table, value, {}, path->name);
        }
    }
}

// A one-shot record fills only the table its search reads, over the span's
// bytes at the end the scan compares first: each entry is then the whole
// pattern's, or the span where that is longer, never a longer move. A
// case-insensitive search of a pattern without letters reads the exact
// table, as its exact scans do.
TEST(FindPattern, OneShotRecordsFillTheirSearchesTableOverItsSpan) {
    using Copies = PlanScope::Copies;
    using Directions = PlanScope::Directions;
    const std::string letters = [] {
        std::string text;
        for (std::uint32_t k = 0; k < 3000; ++k) text += "aBcDeFgHiJ"[(k * 7 + k / 13) % 10];
        return text + "Zq";  // bytes found only in the last two, and only in the first
    }();
    const std::string digits = "9" + std::string(2000, '1') + "23";
    struct Case {
        const std::string& pattern;
        Copies copies;
        Directions direction;
        bool readsFolded;
    };
    const Case cases[] = {
        {letters, Copies::Exact, Directions::Forward, false},  {letters, Copies::Exact, Directions::Backward, false},
        {letters, Copies::Folded, Directions::Forward, true},  {letters, Copies::Folded, Directions::Backward, true},
        {digits, Copies::Folded, Directions::Forward, false},  {digits, Copies::Folded, Directions::Backward, false},
    };
    for (const Case& c : cases) {
        for (std::uint32_t span : {1u, 100u, 2999u, UINT32_MAX}) {
            const FindPattern whole = compile(c.pattern);
            PlanScope scope;
            scope.copies = c.copies;
            scope.directions = c.direction;
            scope.skipSpan = span;
            const FindPattern once(reinterpret_cast<const std::uint8_t*>(c.pattern.data()),
                                   static_cast<std::uint32_t>(c.pattern.size()), activeScanPath(), scope);
            const bool forward = c.direction == Directions::Forward;
            const auto& wholeTable = forward ? (c.readsFolded ? whole.forwardSkipIC : whole.forwardSkip)
                                             : (c.readsFolded ? whole.backwardSkipIC : whole.backwardSkip);
            const auto& onceTable = forward ? (c.readsFolded ? once.forwardSkipIC : once.forwardSkip)
                                            : (c.readsFolded ? once.backwardSkipIC : once.backwardSkip);
            for (int b = 0; b < 256; ++b) {
                EXPECT_EQ(onceTable[b], std::min(wholeTable[b], span))
                    << "byte " << b << ", span " << span << ", pattern of " << c.pattern.size();
            }
        }
    }
}

TEST(FindPattern, OwnsItsCopies) {
    std::string bytes = "needle";
    const FindPattern record = compile(bytes);
    // The new text has the same length, so a record still pointing at the caller's buffer would
    // show x's.
    bytes.assign("xxxxxx");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.pattern), 6), "needle");
    EXPECT_NE(record.pattern, reinterpret_cast<const std::uint8_t*>(bytes.data()));
    // Folding in a shared buffer would destroy the exact-case copy.
    EXPECT_NE(record.pattern, record.upperPattern);
}

}  // namespace
}  // namespace seekra
