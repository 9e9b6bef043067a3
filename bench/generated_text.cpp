// SPDX-License-Identifier: MIT
// The generators and edits behind the generated haystacks; none of it is
// timed.
#include "generated_text.h"

#include <algorithm>

namespace bench {

std::string ZooRandom::text(std::string_view alphabet, std::size_t length) {
    std::string out(length, ' ');
    // Takes one draw per byte, front to back, so the result depends on every earlier draw from
    // this generator.
    for (char& c : out) c = pick(alphabet);
    return out;
}

std::string ZooRandom::bytes(std::size_t length) {
    std::string out(length, '\0');
    for (char& c : out) c = static_cast<char>(draw() & 0xFFu);
    return out;
}

std::string ZooRandom::periodic(std::string_view period, std::size_t length, std::size_t minGap,
                                std::size_t maxGap) {
    std::string out(length, ' ');
    for (std::size_t k = 0; k < length; ++k) out[k] = period[k % period.size()];
    for (std::size_t k = minGap; k < length; k += minGap + draw() % (maxGap - minGap + 1)) {
        out[k] = period[(k + 1) % period.size()];
    }
    return out;
}

void editAway(std::string& text, std::string_view alphabet, const std::vector<std::string>& needles) {
    for (bool edited = true; edited;) {
        edited = false;
        for (const std::string& needle : needles) {
            // Resuming one byte on, not past the needle, also catches overlapping occurrences.
            for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
                char& last = text[at + needle.size() - 1];
                // Over "abc", a becomes b and c wraps to a.
                last = alphabet[(alphabet.find(last) + 1) % alphabet.size()];
                edited = true;
            }
        }
    }
}

std::string plantedAtFarEnd(std::string text, std::string_view needle, bool forward) {
    // Overwrites in place, so the length stays the same; the needle must not be longer than the
    // text.
    std::copy(needle.begin(), needle.end(), forward ? text.end() - static_cast<std::ptrdiff_t>(needle.size()) : text.begin());
    return text;
}

std::string mixedCase(std::string needle) {
    bool flip = false;
    for (char& c : needle) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // The toggle runs only on letters, starting with the first: "ab-cd" becomes "Ab-Cd".
        if (letter && (flip = !flip)) c = static_cast<char>(c ^ 0x20);
    }
    return needle;
}

}  // namespace bench
