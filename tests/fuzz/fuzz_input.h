// SPDX-License-Identifier: MIT
// How a fuzz input's bytes become one search case. The layout keeps every
// choice in a fixed header so that a mutation of the header changes where and
// how the region is searched, and a mutation of the body changes what is in it:
//
//   byte 0   bits 0-1  scan path (portable, sse2, avx2, avx512; an unsupported
//                      one falls back to the next slower path the CPU has)
//            bit 2     0: the region's last byte touches the upper fence,
//                      1: its first byte touches the lower fence
//            bits 3-7  slack: bytes between the region and that fence, taken
//                      from the input, so that the start alignment is chosen
//                      independently of the length
//   byte 1   pattern length m
//   byte 2   bits 0-6  0: the pattern's m bytes follow the header; otherwise
//                      the pattern is copied out of the region (so that it
//                      occurs), from a window chosen by this value
//            bit 7     flip the case of every other letter of the pattern
//   then     the pattern (when not copied), the slack bytes, and the region:
//            every byte left.
//
// A short input simply yields fewer bytes; every input decodes to a case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace seekra::fuzz {

struct FuzzCase {
    int scanPath = 0;  // index into seekra::kAllScanPaths, as requested
    bool againstStart = false;
    std::string slack;
    std::string pattern;
    std::string region;
};

inline bool isLetter(char c) {
    const auto lower = static_cast<unsigned char>(c | 0x20);
    return lower >= 'a' && lower <= 'z';
}

inline FuzzCase decode(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    FuzzCase out;
    const auto header = [&](std::size_t at) { return at < size ? data[at] : std::uint8_t{0}; };
    const std::uint8_t choice = header(0);
    const std::size_t length = header(1);
    const std::uint8_t source = header(2) & 0x7F;
    const bool flipCase = (header(2) & 0x80) != 0;
    out.scanPath = choice & 3;
    out.againstStart = (choice & 4) != 0;
    const std::size_t slackLength = choice >> 3;

    std::string_view rest = size > 3 ? input.substr(3) : std::string_view();
    const auto take = [&](std::size_t n) {
        const std::string_view piece = rest.substr(0, std::min(n, rest.size()));
        rest.remove_prefix(piece.size());
        return std::string(piece);
    };
    if (source == 0) out.pattern = take(length);
    out.slack = take(slackLength);
    out.region = std::string(rest);
    if (source != 0) {
        const std::size_t m = std::min(length, out.region.size());
        const std::size_t windows = out.region.size() - m + 1;
        out.pattern = out.region.substr((source - 1u) * 37u % windows, m);
    }
    if (flipCase) {
        for (std::size_t k = 0; k < out.pattern.size(); k += 2) {
            if (isLetter(out.pattern[k])) out.pattern[k] ^= 0x20;
        }
    }
    return out;
}

}  // namespace seekra::fuzz
