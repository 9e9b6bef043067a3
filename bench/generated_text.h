// SPDX-License-Identifier: MIT
// Fixed-seed text for the generated cases: the demonstration program's
// generator, pseudo-random text over a given alphabet, and the edits that
// make a needle absent or put it where a search finds it last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr std::size_t kFourMiB = 4194304;

// The demonstration program's generator: state = state * 214013 + 2531011
// (mod 2^32), each draw bits 16..30 of the new state.
class ZooRandom {
public:
    explicit ZooRandom(std::uint32_t seed) : state_(seed) {}
    unsigned draw() {
        state_ = state_ * 214013u + 2531011u;
        return (state_ >> 16) & 0x7FFFu;
    }
    // One letter of the alphabet, each equally likely.
    char pick(std::string_view alphabet) { return alphabet[draw() % alphabet.size()]; }
    std::string text(std::string_view alphabet, std::size_t length);
    // Bytes of every value, each the low byte of a draw.
    std::string bytes(std::size_t length);
    // The period repeated over length bytes, with one byte every minGap to
    // maxGap bytes (each gap equally likely) swapped for the period's next
    // byte: text that a pattern repeating the period matches for a few dozen
    // bytes at every alignment of its phase.
    std::string periodic(std::string_view period, std::size_t length, std::size_t minGap, std::size_t maxGap);

private:
    std::uint32_t state_;
};

// Edits text over alphabet until none of the needles occurs in it: the last
// byte of each occurrence moves to the next letter. An edit can complete
// another needle, so passes repeat until one edits nothing.
void editAway(std::string& text, std::string_view alphabet, const std::vector<std::string>& needles);

// The text with the needle written over its far end for the direction: its
// last bytes for a forward search, its first bytes for a backward one.
std::string plantedAtFarEnd(std::string text, std::string_view needle, bool forward);

// Flips the case of every other letter, so that a case-insensitive search
// has to fold both cases.
std::string mixedCase(std::string needle);

}  // namespace bench
