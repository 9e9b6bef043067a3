// SPDX-License-Identifier: MIT
// What a vector trait (x86/, arm64/) may name of the scans it serves, and
// nothing more: a trait sits below the generic scans (vector_scan.h), which
// are built over it, and includes only this, the record's plan and its own
// instructions. Internal linkage, as everything the vector paths build.
#pragma once

#include <cstddef>
#include <cstdint>

#include "inlining.h"
#include "invariant.h"
#include "plane_result.h"
#include "scan_plan.h"

namespace seekra::vector {
namespace {

// The narrowest of the narrower paths: the portable scans.
struct PortableScan {};

// What each test compares, laid out for the trait's loop. Grouped tests
// read the plane and keep the bit set or clear as their place says
// (BitPlanes::group); the others read plane t % planes and compare with the
// pattern's bit, flipped in.
struct BitPlaneNeedles {
    std::uint64_t shift[BitPlanes::kTests];      // the offset
    std::uint64_t shiftNext[BitPlanes::kTests];  // 64 less the offset
    // All ones where the pattern's bit is clear: a word of the plane, so
    // flipped, has its bit set wherever the text agrees.
    std::uint64_t flip[BitPlanes::kTests];
    std::uint8_t bit[2];

    BitPlaneNeedles(const BitPlanes& planes, const std::uint8_t* bytes) noexcept {
        for (std::size_t t = 0; t < BitPlanes::kTests; ++t) {
            SEEKRA_ASSERT(planes.offset[t] <= BitPlanes::kFarthestOffset);  // a funnel shift's count is mod 64
            shift[t] = planes.offset[t];
            shiftNext[t] = 64 - std::uint64_t{planes.offset[t]};
            flip[t] = (bytes[planes.offset[t]] & planes.bit[t % planes.planes]) != 0 ? 0 : ~std::uint64_t{0};
        }
        bit[0] = planes.bit[0];
        bit[1] = planes.bit[planes.planes - 1];
    }
};

// A plane's words of a step, kLanes + 1 of them, in a row of this many that
// keeps each row aligned for a vector load.
inline constexpr std::size_t kPlaneWords = 16;

}  // namespace
}  // namespace seekra::vector
