// SPDX-License-Identifier: MIT
// How a fuzz input's bytes become one search case. The layout keeps every
// choice in a fixed header so that a mutation of the header changes where and
// how the region is searched, and a mutation of the body changes what is in it:
//
//   byte 0    scan path: an index into seekra::kScanPaths, modulo its
//             length; a path this CPU lacks is replaced by one it has (see
//             scanPathFor), so every input runs on some path, and every path
//             the CPU has is reached, a path added to the list included
//   byte 1    bit 0     0: the region's last byte touches the upper fence,
//                       1: its first byte touches the lower fence
//             bit 1     flip the case of every other letter of the pattern
//             bits 2-7  slack: bytes between the region and that fence, taken
//                       from the input, so that the start alignment is chosen
//                       independently of the length
//   byte 2    pattern length m
//   byte 3    0: the pattern's m bytes follow the header; otherwise the
//             pattern is copied out of the region (so that it occurs), from
//             a window chosen by this value (copiedWindow)
//   bytes 4-6 region length, little endian, 0: the region is the body's
//             bytes as given. Otherwise the region is expanded: n bytes,
//             the length modulo kLongestExpansion + 1, of the body's bytes
//             (the seed) repeated, then noise, then edits, so that a short
//             input describes a region long enough for every stage of a scan
//   byte 7    bits 0-3  edits of an expanded region, each four bytes of the
//                       body: a position (24 bits, little endian, modulo n)
//                       and the byte written there
//             bits 4-7  noise k of an expanded region: where k is not 0, a
//                       byte in 4k on average, at positions a hash of its
//                       own picks, becomes the seed's next byte, as text of
//                       a short period with single bytes swapped
//   then      the pattern (when not copied), the slack bytes, the edits (of
//             an expanded region), and the region or its seed: every byte left.
//
// A short input simply yields fewer bytes; every input decodes to a case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "scan_path.h"

namespace seekra::fuzz {

inline constexpr std::size_t kHeaderBytes = 8;
inline constexpr std::size_t kEditBytes = 4;
// Past the longest stretch ahead that a filter needs before it counts its
// anchors in the text (anchor_learning.h: kCountingPaysPerReviewBlock times
// kFilterReviewBlocks windows, after the first kCountedWindows), and past
// the length from which a one-shot search plans, for every pattern length.
inline constexpr std::size_t kLongestExpansion = std::size_t{1} << 18;

struct Edit {
    std::size_t at;
    char byte;
};

// How an expanded region was made, for a reproducer's description.
struct Expansion {
    std::string seed;
    std::size_t noise = 0;  // k of byte 7; 0: none
    std::vector<Edit> edits;
};

struct FuzzCase {
    ScanPathId scanPath = ScanPathId::Portable;
    bool againstStart = false;
    std::string slack;
    std::string pattern;
    std::string region;
    bool expanded = false;
    Expansion expansion;
};

inline bool isLetter(char c) {
    const auto lower = static_cast<unsigned char>(c | 0x20);
    return lower >= 'a' && lower <= 'z';
}

// The paths this CPU supports, in the library's order.
inline const std::vector<ScanPathId>& supportedScanPaths() {
    static const std::vector<ScanPathId> paths = [] {
        std::vector<ScanPathId> all;
        for (const ScanPathEntry& entry : kScanPaths) {
            if (supportedScanPath(entry.id) != nullptr) all.push_back(entry.id);
        }
        return all;
    }();
    return paths;
}

// The path byte 0 chooses: the listed path it names where the CPU has it,
// otherwise one of those it has, chosen by the same value.
inline ScanPathId scanPathFor(std::uint8_t choice) {
    const ScanPathId named = kScanPaths[choice % std::size(kScanPaths)].id;
    if (supportedScanPath(named) != nullptr) return named;
    const std::vector<ScanPathId>& supported = supportedScanPaths();
    return supported[choice % supported.size()];
}

// The value of byte 0 that names id.
inline std::uint8_t scanPathChoice(ScanPathId id) {
    return static_cast<std::uint8_t>(id);  // kScanPaths lists each path at the index of its id
}

// A hash of a position, for the noise: any byte may be picked, without a
// pattern that lines up with a seed's period or a vector's width.
inline std::uint32_t positionHash(std::size_t at) {
    auto x = static_cast<std::uint32_t>(at) * 0x9E3779B1u;
    x ^= x >> 15;
    x *= 0x85EBCA77u;
    return x ^ (x >> 13);
}

inline std::string expand(const Expansion& expansion, std::size_t length) {
    const std::string_view seed = expansion.seed.empty() ? std::string_view("a") : std::string_view(expansion.seed);
    std::string region(length, '\0');
    for (std::size_t k = 0; k < length; ++k) region[k] = seed[k % seed.size()];
    if (expansion.noise != 0) {
        const std::uint32_t gap = 4 * static_cast<std::uint32_t>(expansion.noise);
        for (std::size_t k = 0; k < length; ++k) {
            if (positionHash(k) % gap == 0) region[k] = seed[(k + 1) % seed.size()];
        }
    }
    for (const Edit& edit : expansion.edits) region[edit.at] = edit.byte;
    return region;
}

// The window a pattern of m bytes is copied from, for byte 3's value source
// (not 0): in a region given as is, one spread over it by a stride prime to
// most lengths; in an expanded one, the window that holds the first edit at
// the pattern's byte (source - 1) mod m, so that the match is planted where
// the edit is, or without edits, one (source - 1) / 254 of the way along.
inline std::size_t copiedWindow(const FuzzCase& fuzzCase, std::uint8_t source, std::size_t m) {
    const std::size_t windows = fuzzCase.region.size() - m + 1;
    if (!fuzzCase.expanded) return (source - 1u) * 37u % windows;
    if (fuzzCase.expansion.edits.empty()) return (source - 1u) * (windows - 1) / 254;
    const std::size_t at = fuzzCase.expansion.edits.front().at;
    const std::size_t byte = m != 0 ? (source - 1u) % m : 0;
    return std::min(at > byte ? at - byte : 0, windows - 1);
}

inline FuzzCase decode(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    FuzzCase out;
    const auto header = [&](std::size_t at) { return at < size ? data[at] : std::uint8_t{0}; };
    out.scanPath = scanPathFor(header(0));
    out.againstStart = (header(1) & 1) != 0;
    const bool flipCase = (header(1) & 2) != 0;
    const std::size_t slackLength = header(1) >> 2;
    const std::size_t length = header(2);
    const std::uint8_t source = header(3);
    const std::size_t expandedLength = header(4) | std::size_t{header(5)} << 8 | std::size_t{header(6)} << 16;
    out.expanded = expandedLength != 0;
    const std::size_t editCount = out.expanded ? header(7) & 0x0F : 0;

    std::string_view rest = size > kHeaderBytes ? input.substr(kHeaderBytes) : std::string_view();
    const auto take = [&](std::size_t n) {
        const std::string_view piece = rest.substr(0, std::min(n, rest.size()));
        rest.remove_prefix(piece.size());
        return std::string(piece);
    };
    if (source == 0) out.pattern = take(length);
    out.slack = take(slackLength);
    if (out.expanded) {
        const std::size_t n = expandedLength % (kLongestExpansion + 1);
        const std::string edits = take(editCount * kEditBytes);
        for (std::size_t k = 0; n != 0 && k + kEditBytes <= edits.size(); k += kEditBytes) {
            const auto byte = [&](std::size_t j) { return std::size_t{static_cast<unsigned char>(edits[k + j])}; };
            out.expansion.edits.push_back({(byte(0) | byte(1) << 8 | byte(2) << 16) % n, edits[k + 3]});
        }
        out.expansion.noise = header(7) >> 4;
        out.expansion.seed = std::string(rest);
        out.region = expand(out.expansion, n);
    } else {
        out.region = std::string(rest);
    }
    if (source != 0) {
        const std::size_t m = std::min(length, out.region.size());
        out.pattern = out.region.substr(copiedWindow(out, source, m), m);
    }
    if (flipCase) {
        for (std::size_t k = 0; k < out.pattern.size(); k += 2) {
            if (isLetter(out.pattern[k])) out.pattern[k] ^= 0x20;
        }
    }
    return out;
}

}  // namespace seekra::fuzz
