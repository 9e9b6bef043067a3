// SPDX-License-Identifier: MIT
// The naive reference every search is held against: try every window, compare
// every byte. Slow and obviously right.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

}  // namespace seekra::test
