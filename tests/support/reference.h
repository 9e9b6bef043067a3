// SPDX-License-Identifier: MIT
// The naive reference every search, in the tests and in the benchmark, is held
// against: try every window, compare every byte. Slow and obviously right.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace seekra::test {

enum class Kind { Forward, ForwardIC, Backward, BackwardIC };
inline constexpr Kind kAllKinds[] = {Kind::Forward, Kind::ForwardIC, Kind::Backward, Kind::BackwardIC};

constexpr bool isBackward(Kind kind) { return kind == Kind::Backward || kind == Kind::BackwardIC; }
constexpr bool ignoresCase(Kind kind) { return kind == Kind::ForwardIC || kind == Kind::BackwardIC; }
inline const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::Forward: return "Forward";
        case Kind::ForwardIC: return "ForwardIC";
        case Kind::Backward: return "Backward";
        case Kind::BackwardIC: return "BackwardIC";
    }
    return "?";
}

// Offset of the first (forward kinds) or last (backward kinds) occurrence of
// pattern in region; none for an empty pattern.
inline std::optional<std::uint32_t> referenceSearch(Kind kind, std::string_view pattern,
                                                    std::string_view region) {
    const auto fold = [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (ignoresCase(kind) && byte >= 'a' && byte <= 'z') ? byte - 0x20 : byte;
    };
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            if (fold(region[at + k]) != fold(pattern[k])) return false;
        }
        return true;
    };
    if (pattern.empty() || pattern.size() > region.size()) return std::nullopt;
    const std::size_t windows = region.size() - pattern.size() + 1;
    for (std::size_t w = 0; w < windows; ++w) {
        const std::size_t at = isBackward(kind) ? windows - 1 - w : w;
        if (matchesAt(at)) return static_cast<std::uint32_t>(at);
    }
    return std::nullopt;
}

// Every match that does not overlap the one found before it: each search
// resumes past the last match forwards, before it backwards, so a periodic
// pattern can match at different offsets in each direction. Offsets in the
// order they are found.
inline std::vector<std::size_t> referenceMatches(Kind kind, std::string_view pattern, std::string_view region) {
    std::vector<std::size_t> all;
    if (isBackward(kind)) {
        std::size_t end = region.size();
        while (const auto at = referenceSearch(kind, pattern, region.substr(0, end))) {
            all.push_back(*at);
            end = *at;
        }
    } else {
        std::size_t from = 0;
        while (const auto at = referenceSearch(kind, pattern, region.substr(from))) {
            all.push_back(from + *at);
            from += *at + pattern.size();
        }
    }
    return all;
}

}  // namespace seekra::test
