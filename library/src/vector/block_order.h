// SPDX-License-Identifier: MIT
// The direction of a vector stage, as a policy it is written once over.
// Positions are windows counted from the region's first byte in both
// directions; a forward stage takes blocks and candidates lowest first, a
// backward one highest first, and verifies a window from the end it leads
// with (verifier.h). Internal linkage, as everything the vector paths build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seekra::vector {
namespace {

struct Up {
    static constexpr bool kBackward = false;

    // The k-th block of W windows in the stage's order, of a region of
    // `windows` windows (at least (k + 1) * W of them).
    template <std::size_t W>
    static constexpr std::size_t block(std::size_t k, std::size_t) noexcept {
        return k * W;
    }
    // The candidate lane taken first, and the candidates after it.
    template <class V>
    static std::size_t nearest(typename V::Mask candidates) noexcept {
        return V::lowest(candidates);
    }
    template <class V>
    static typename V::Mask past(typename V::Mask candidates, std::size_t lane) noexcept {
        return candidates & V::keepFrom(lane + 1);
    }
    template <class Verifier>
    static bool matches(const Verifier& verifier, std::size_t window, std::size_t) noexcept {
        return verifier.mismatchFromTop(window) == 0;
    }
    // What is left of text[0 .. n-1] once the stage has passed `passed`
    // windows: its start moves, forwards; its length, both ways.
    static const std::uint8_t* rest(const std::uint8_t* text, std::size_t passed) noexcept { return text + passed; }
    // The first window a stage over text[0 .. n-1] looks at, for the trace.
    static const std::uint8_t* traced(const std::uint8_t* text, std::size_t, std::size_t) noexcept { return text; }
};

struct Down {
    static constexpr bool kBackward = true;

    template <std::size_t W>
    static constexpr std::size_t block(std::size_t k, std::size_t windows) noexcept {
        return windows - (k + 1) * W;
    }
    template <class V>
    static std::size_t nearest(typename V::Mask candidates) noexcept {
        return V::highest(candidates);
    }
    template <class V>
    static typename V::Mask past(typename V::Mask candidates, std::size_t lane) noexcept {
        return candidates & V::keepBelow(lane);
    }
    template <class Verifier>
    static bool matches(const Verifier& verifier, std::size_t window, std::size_t m) noexcept {
        return verifier.mismatchFromBottom(window) == m;
    }
    static const std::uint8_t* rest(const std::uint8_t* text, std::size_t) noexcept { return text; }
    static const std::uint8_t* traced(const std::uint8_t* text, std::size_t n, std::size_t m) noexcept {
        return text + (n - m);
    }
};

}  // namespace
}  // namespace seekra::vector
