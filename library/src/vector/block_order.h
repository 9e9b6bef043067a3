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
#include "find_pattern.h"
#include "two_way.h"

namespace seekra::vector {
namespace {

struct Up {
    static constexpr bool kBackward = false;
    // Whether the filter scan takes the block to verify out of four with
    // candidates from their four masks at once (filter_scan.h).
    static constexpr bool kFirstOfFour = true;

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

    // The portable scan's direction, whose skip tables a stage moves by.
    using Direction = seekra::Forward;

    // The window `passed` windows into a region of `windows` in the stage's
    // order; also the other way round, a window's count of those before it.
    static constexpr std::size_t window(std::size_t passed, std::size_t) noexcept { return passed; }
    // The first of the q bytes of a window of m that lead in the stage's
    // direction: forwards its last q, backwards its first.
    static constexpr std::size_t leading(std::size_t window, std::size_t m, std::size_t q) noexcept {
        return window + m - q;
    }
    // The lowest of the `count` windows from `passed` windows in, and of
    // the block of W there.
    static constexpr std::size_t lowest(std::size_t passed, std::size_t, std::size_t) noexcept { return passed; }
    template <std::size_t W>
    static constexpr std::size_t blockAt(std::size_t passed, std::size_t windows) noexcept {
        return lowest(passed, W, windows);
    }
    // Where the windows passed meet those ahead, `passed` windows in: the
    // region's window that an aligned block ahead starts at, forwards, or
    // ends below, backwards.
    static constexpr std::size_t boundary(std::size_t passed, std::size_t) noexcept { return passed; }
    // The block of W inside the region that holds the first window ahead of
    // a boundary, by its lowest window.
    template <std::size_t W>
    static constexpr std::size_t blockAhead(std::size_t boundary, std::size_t windows) noexcept {
        return boundary < windows - W ? boundary : windows - W;
    }
    // The boundary `count` windows further on, and the lowest window of the
    // k-th block of W ahead of a boundary.
    static constexpr std::size_t advanced(std::size_t boundary, std::size_t count) noexcept {
        return boundary + count;
    }
    template <std::size_t W>
    static constexpr std::size_t nthAhead(std::size_t boundary, std::size_t k) noexcept {
        return boundary + k * W;
    }
    // Whether a skip loop bounded by `stop` (FilterWidth::skipStop, in
    // windows passed) filters the four ahead of a boundary.
    template <std::size_t W>
    static constexpr bool fourWithin(std::size_t boundary, std::size_t stop, std::size_t) noexcept {
        return boundary + 3 * W <= stop;
    }
    // How far `address` lies ahead of the vector-aligned one behind it, in
    // the stage's order.
    template <std::size_t W>
    static std::size_t pastAligned(const std::uint8_t* address) noexcept {
        return reinterpret_cast<std::uintptr_t>(address) % W;
    }
    // A block's lanes from `lane` on, in the stage's order.
    template <class V>
    static typename V::Mask onward(std::size_t lane) noexcept {
        return V::keepFrom(lane);
    }

    // A candidate verified from the end it leads with (verifier.h): the raw
    // result, whether it is a match, the pattern's byte it differs at, and
    // how many bytes that took, the differing one included.
    template <class Verifier>
    static std::size_t mismatch(const Verifier& verifier, std::size_t window) noexcept {
        return verifier.mismatchFromTop(window);
    }
    static constexpr bool matched(std::size_t mismatch, std::size_t) noexcept { return mismatch == 0; }
    static constexpr std::size_t differsAt(std::size_t mismatch) noexcept { return mismatch - 1; }
    static constexpr std::size_t compared(std::size_t offset, std::size_t m) noexcept { return m - offset; }
    // The way the verification moves through a window's bytes.
    static constexpr std::ptrdiff_t kVerifiedAlong = -1;

    // The linear fallback over the rest of text[0 .. n-1] from `window` on.
    template <bool IgnoreCase>
    static const std::uint8_t* twoWayFrom(const std::uint8_t* bytes, std::size_t m, const std::uint8_t* text,
                                          std::size_t n, std::size_t window) noexcept {
        return twoWayScanForward<IgnoreCase>(bytes, static_cast<std::uint32_t>(m), text + window,
                                             static_cast<std::uint32_t>(n - window));
    }
};

struct Down {
    static constexpr bool kBackward = true;
    // Block by block from the top: finding the block from the four masks at
    // once, as forwards, gained small alphabets little backwards and cost
    // short regions a call more (bench/TRIED.md, "The filter and its width").
    static constexpr bool kFirstOfFour = false;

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

    using Direction = seekra::Backward;

    static constexpr std::size_t window(std::size_t passed, std::size_t windows) noexcept {
        return windows - 1 - passed;
    }
    static constexpr std::size_t leading(std::size_t window, std::size_t, std::size_t) noexcept { return window; }
    static constexpr std::size_t lowest(std::size_t passed, std::size_t count, std::size_t windows) noexcept {
        return windows - passed - count;
    }
    template <std::size_t W>
    static constexpr std::size_t blockAt(std::size_t passed, std::size_t windows) noexcept {
        return lowest(passed, W, windows);
    }
    static constexpr std::size_t boundary(std::size_t passed, std::size_t windows) noexcept {
        return windows - passed;
    }
    template <std::size_t W>
    static constexpr std::size_t blockAhead(std::size_t boundary, std::size_t) noexcept {
        return boundary > W ? boundary - W : 0;
    }
    static constexpr std::size_t advanced(std::size_t boundary, std::size_t count) noexcept {
        return boundary - count;
    }
    template <std::size_t W>
    static constexpr std::size_t nthAhead(std::size_t boundary, std::size_t k) noexcept {
        return boundary - (k + 1) * W;
    }
    template <std::size_t W>
    static constexpr bool fourWithin(std::size_t boundary, std::size_t stop, std::size_t windows) noexcept {
        return boundary >= windows + 3 * W - stop;
    }
    template <std::size_t W>
    static std::size_t pastAligned(const std::uint8_t* address) noexcept {
        return (W - reinterpret_cast<std::uintptr_t>(address) % W) % W;
    }
    template <class V>
    static typename V::Mask onward(std::size_t lane) noexcept {
        return V::keepBelow(lane + 1);
    }

    template <class Verifier>
    static std::size_t mismatch(const Verifier& verifier, std::size_t window) noexcept {
        return verifier.mismatchFromBottom(window);
    }
    static constexpr bool matched(std::size_t mismatch, std::size_t m) noexcept { return mismatch == m; }
    static constexpr std::size_t differsAt(std::size_t mismatch) noexcept { return mismatch; }
    static constexpr std::size_t compared(std::size_t offset, std::size_t) noexcept { return offset + 1; }
    static constexpr std::ptrdiff_t kVerifiedAlong = 1;

    template <bool IgnoreCase>
    static const std::uint8_t* twoWayFrom(const std::uint8_t* bytes, std::size_t m, const std::uint8_t* text,
                                          std::size_t, std::size_t window) noexcept {
        return twoWayScanBackward<IgnoreCase>(bytes, static_cast<std::uint32_t>(m), text + (window + m - 1),
                                              static_cast<std::uint32_t>(window + m));
    }
};

}  // namespace
}  // namespace seekra::vector
