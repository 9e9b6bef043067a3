// SPDX-License-Identifier: MIT
// Fuzz inputs made from a seed number, for builds without libFuzzer (a cross
// build under its emulator, say): the same checks over inputs of the layout
// of fuzz_input.h, of a few letters, so that patterns match and nearly match
// often, and now and then expanded to regions past the point where a vector
// filter counts its anchors. The same number gives the same input on every
// machine, so a failure names the number that reproduces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"

namespace seekra::fuzz {

class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // A value below bound, which is not 0.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

private:
    std::uint64_t state_;
};

// Input number `number`: one expanded region in 8, one of those in 8 as long
// as an expansion gets (kLongestExpansion); patterns mostly short, some of
// the lengths that bring group sets and q-gram tables.
inline std::string randomInput(std::uint64_t number) {
    SplitMix random(number * 0xD1B54A32D192ED03u + 1);
    // Letters in both cases, and the bytes next to them that folding must
    // leave alone.
    static constexpr char kBytes[] = "abAB@[`{\x00\xFF\xE1\xC1";
    const std::size_t letters = 2 + random.below(3);
    std::string alphabet;
    for (std::size_t k = 0; k < letters; ++k) alphabet += kBytes[random.below(sizeof kBytes - 1)];
    const auto body = [&](std::size_t n) {
        std::string bytes;
        for (std::size_t k = 0; k < n; ++k) bytes += alphabet[random.below(alphabet.size())];
        return bytes;
    };

    static constexpr std::size_t kPatternLengths[] = {1, 2, 3, 4, 5, 8, 13, 16, 17, 24, 32, 40, 63, 64, 100, 255};
    const std::size_t m = random.below(2) != 0 ? random.below(9) : kPatternLengths[random.below(16)];
    const bool expanded = random.below(8) == 0;
    std::size_t length = 0;
    if (expanded) length = random.below(8) == 0 ? kLongestExpansion : 1 + random.below(12288);
    const std::size_t edits = expanded ? random.below(4) : 0;
    const std::size_t slack = random.below(64);
    const bool copied = random.below(2) != 0;

    std::string input(kHeaderBytes, '\0');
    input[0] = static_cast<char>(random.below(256));
    input[1] = static_cast<char>((slack << 2) | random.below(4));
    input[2] = static_cast<char>(m);
    input[3] = static_cast<char>(copied ? 1 + random.below(255) : 0);
    input[4] = static_cast<char>(length & 0xFF);
    input[5] = static_cast<char>((length >> 8) & 0xFF);
    input[6] = static_cast<char>(length >> 16);
    input[7] = static_cast<char>(edits | (random.below(4) == 0 ? random.below(16) << 4 : 0));
    if (!copied) input += body(m);
    input += body(slack);
    for (std::size_t k = 0; k < edits; ++k) {
        const std::size_t at = random.below(length);
        input += static_cast<char>(at & 0xFF);
        input += static_cast<char>((at >> 8) & 0xFF);
        input += static_cast<char>(at >> 16);
        input += alphabet[random.below(alphabet.size())];
    }
    input += body(expanded ? 1 + random.below(12) : random.below(600));
    return input;
}

}  // namespace seekra::fuzz
