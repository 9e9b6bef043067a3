// SPDX-License-Identifier: MIT
// A scan's direction, as a policy that a stage is written once over. A
// forward scan is given its region's first byte and looks for the first
// occurrence; a backward scan is given its last byte and looks for the last.
// Each compares a window from the end that leads in its direction (forwards
// the window's last byte, backwards its first) towards the other, and moves
// its windows along the region, so that the one algorithm, read over a
// mirrored view, is both scans. Everything that differs between them is
// here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "find_pattern.h"
#include "two_way.h"

namespace seekra {

struct Forward {
    // The way windows move through the region, as an address step.
    static constexpr std::ptrdiff_t kAlong = 1;

    // The bad-character tables of this direction: forwards, m - 1 - the last
    // offset of a byte; backwards, its first offset.
    static const std::uint32_t (&exactSkip(const FindPattern& record) noexcept)[256] { return record.forwardSkip; }
    static const std::uint32_t (&foldedSkip(const FindPattern& record) noexcept)[256] { return record.forwardSkipIC; }

    // The pattern's byte compared when `pending` bytes of a window are left
    // to compare, the leading one first.
    static constexpr std::size_t patternIndex(std::size_t pending, std::size_t) noexcept { return pending - 1; }

    // How far `to` lies from `from` in the direction of the scan.
    static std::size_t distance(const std::uint8_t* from, const std::uint8_t* to) noexcept {
        return static_cast<std::size_t>(to - from);
    }

    // The lowest byte of a window whose last compared byte is `at`.
    static const std::uint8_t* matchAt(const std::uint8_t* at, std::size_t) noexcept { return at; }

    // The first window a scan from `origin` looks at, by its lowest byte.
    static const std::uint8_t* firstWindow(const std::uint8_t* origin, std::size_t) noexcept { return origin; }

    // The linear fallback over the rest of the region, from `origin` on.
    template <bool IgnoreCase>
    static const std::uint8_t* twoWay(const std::uint8_t* bytes, std::uint32_t m, const std::uint8_t* origin,
                                      std::uint32_t count) noexcept {
        return twoWayScanForward<IgnoreCase>(bytes, m, origin, count);
    }
};

struct Backward {
    static constexpr std::ptrdiff_t kAlong = -1;

    static const std::uint32_t (&exactSkip(const FindPattern& record) noexcept)[256] { return record.backwardSkip; }
    static const std::uint32_t (&foldedSkip(const FindPattern& record) noexcept)[256] { return record.backwardSkipIC; }

    static constexpr std::size_t patternIndex(std::size_t pending, std::size_t m) noexcept { return m - pending; }

    static std::size_t distance(const std::uint8_t* from, const std::uint8_t* to) noexcept {
        return static_cast<std::size_t>(from - to);
    }

    static const std::uint8_t* matchAt(const std::uint8_t* at, std::size_t m) noexcept { return at - (m - 1); }

    static const std::uint8_t* firstWindow(const std::uint8_t* origin, std::size_t m) noexcept {
        return origin - (m - 1);
    }

    template <bool IgnoreCase>
    static const std::uint8_t* twoWay(const std::uint8_t* bytes, std::uint32_t m, const std::uint8_t* origin,
                                      std::uint32_t count) noexcept {
        return twoWayScanBackward<IgnoreCase>(bytes, m, origin, count);
    }
};

}  // namespace seekra
