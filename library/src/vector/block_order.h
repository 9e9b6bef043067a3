// SPDX-License-Identifier: MIT
// The direction of a vector stage, as a policy it is written once over.
// Positions are windows counted from the region's first byte in both
// directions; a forward stage takes blocks and candidates lowest first, a
// backward one highest first, and verifies a window from the end it leads
// with (verifier.h). Internal linkage, as everything the vector paths build.
#pragma once

#include <cstddef>
#include <cstdint>

#include "direction.h"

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

    // The byte-at-a-time scan's policy: skip tables, the order a window's
    // bytes are compared in, the two-way fallback.
    using Scalar = Forward;
    // The window `shift` windows on; past the region it is windows or more
    // (backwards, it wraps round to more).
    static constexpr std::size_t step(std::size_t window, std::size_t shift) noexcept { return window + shift; }
    // How many windows lie from `from` to `to`, in the stage's direction.
    static constexpr std::size_t distance(std::size_t from, std::size_t to) noexcept { return to - from; }
    // How many windows a stage has passed once it is at `window`.
    static constexpr std::size_t passedAt(std::size_t window, std::size_t) noexcept { return window; }
    // The first of the q bytes of a window of m that lead in the stage's
    // direction: forwards its last q, backwards its first.
    static constexpr std::size_t leading(std::size_t window, std::size_t m, std::size_t q) noexcept {
        return window + m - q;
    }
    // How many of a window's bytes were left to compare, its leading end
    // first, at its first mismatch: 0 when it matches.
    template <class Verifier>
    static std::size_t pending(const Verifier& verifier, std::size_t window, std::size_t) noexcept {
        return verifier.mismatchFromTop(window);
    }
    // The byte a scan of text[0 .. n-1] in this direction begins at, as the
    // two-way scan takes it.
    static const std::uint8_t* origin(const std::uint8_t* text, std::size_t) noexcept { return text; }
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

    using Scalar = Backward;
    static constexpr std::size_t step(std::size_t window, std::size_t shift) noexcept { return window - shift; }
    static constexpr std::size_t distance(std::size_t from, std::size_t to) noexcept { return from - to; }
    static constexpr std::size_t passedAt(std::size_t window, std::size_t windows) noexcept {
        return windows - 1 - window;
    }
    static constexpr std::size_t leading(std::size_t window, std::size_t, std::size_t) noexcept { return window; }
    template <class Verifier>
    static std::size_t pending(const Verifier& verifier, std::size_t window, std::size_t m) noexcept {
        return m - verifier.mismatchFromBottom(window);
    }
    static const std::uint8_t* origin(const std::uint8_t* text, std::size_t n) noexcept { return text + (n - 1); }
};

}  // namespace
}  // namespace seekra::vector
