// SPDX-License-Identifier: MIT
// Fixed-seed random texts over tiny alphabets: they make matches, near misses
// and periodic patterns common, which is where search bugs live.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace seekra::test {

// Bytes that typical data has few of: the filter ranks them rarest.
inline constexpr std::string_view kTypicallyRare("qzxjQZXJ\x91\x92\xa3\xbe", 12);

inline const std::string_view kAlphabets[] = {
    "ab",
    "aAbB",
    std::string_view("\x00\x20\x40\x60\x80\xFF", 6),
};

class RandomText {
public:
    explicit RandomText(std::uint32_t seed) : engine_(seed) {}

    std::size_t below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine_); }

    std::string text(std::string_view alphabet, std::size_t length) {
        std::string out(length, '\0');
        for (char& c : out) c = alphabet[below(alphabet.size())];
        return out;
    }

    // A pattern of the given length: either random, or copied from region
    // (so that it occurs) with the case of some letters flipped.
    std::string pattern(std::string_view alphabet, std::string_view region, std::size_t length) {
        if (length > region.size() || below(2) == 0) return text(alphabet, length);
        return withCasesFlipped(std::string(region.substr(below(region.size() - length + 1), length)), 4);
    }

    // text with each ASCII letter's case flipped, one letter in oneIn.
    std::string withCasesFlipped(std::string text, std::size_t oneIn) {
        for (char& c : text) {
            if (((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && below(oneIn) == 0) c ^= 0x20;
        }
        return text;
    }

    // About `length` bytes of `bytes`, with a space or an E one byte in 150
    // and, one stretch in 8, a copy of pattern that differs from it in one
    // byte, its cases flipped: text whose counts are the reverse of typical
    // data's, where bytes is made of bytes typical data lacks and pattern
    // holds a space and an e.
    std::string reversedCounts(std::string_view bytes, const std::string& pattern, std::size_t length) {
        std::string out;
        while (out.size() < length) {
            out += text(bytes, below(300));
            out += below(2) == 0 ? " " : "E";
            if (below(8) == 0) {
                std::string nearMiss = withCasesFlipped(pattern, 3);
                nearMiss[below(pattern.size())] = 'y';
                out += nearMiss;
            }
        }
        return out;
    }

    // A pattern of `length` (at least 3) bytes for reversedCounts: of `bytes`,
    // with a space a third of the way in and an e next to the end.
    std::string withSpaceAndE(std::string_view bytes, std::size_t length) {
        std::string out = text(bytes, length);
        out[length / 3] = ' ';
        out[length - 2] = 'e';
        return out;
    }

private:
    std::mt19937 engine_;
};

}  // namespace seekra::test
