// SPDX-License-Identifier: MIT
// Fixed-seed texts for the A/B cases, and the edits that keep a needle out of
// a text (in either case) or put it where a search finds it last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ab {

// splitmix64: the same draws with every compiler and C++ library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    char pick(std::string_view alphabet) { return alphabet[below(alphabet.size())]; }

private:
    std::uint64_t state_;
};

struct TextKind {
    const char* name;
    std::string (*generate)(std::size_t length, std::uint64_t seed);
};

// The large-region kinds: English-like, random letters, ACGT, 0/1, hex
// digits, Russian-like (two-byte Cyrillic letters), random bytes, C-like code.
const std::vector<TextKind>& textKinds();
std::string englishText(std::size_t length, std::uint64_t seed);
std::string codeText(std::size_t length, std::uint64_t seed);
std::string randomText(std::string_view alphabet, std::size_t length, std::uint64_t seed);

// A text of a short period where single bytes are swapped for the period's
// next byte at random gaps of 20-60 bytes.
std::string periodicWithSwaps(std::string_view period, std::size_t length, std::uint64_t seed);

// Whether needle occurs in text, letters compared without regard to case.
bool occursIgnoringCase(std::string_view text, std::string_view needle);

// Needles of the given lengths that occur in text in neither case: slices of
// text with one byte moved to the next byte the text holds; where no such
// slice is absent, the text is edited (few occurrences) or the needle's last
// byte becomes one the text lacks (a short needle over a tiny alphabet).
std::vector<std::string> absentNeedles(std::string& text, const std::vector<std::size_t>& lengths,
                                       std::uint64_t seed);

// Edits region until needle occurs in it only where keepAt says (in either
// case), by moving one byte of each other occurrence outside the kept one.
void editAwayExcept(std::string& region, std::string_view needle, std::size_t keepAt);

}  // namespace ab
