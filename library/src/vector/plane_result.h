// SPDX-License-Identifier: MIT
// What a bit-plane scan (bit_plane_scan.h) hands back to the filter scan
// that called it. Outside any file's own namespace: the 512-bit path's
// planes with funnel shifts are built in a file of their own
// (x86/funnel_shift_planes.h) and return it too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../comparison_budget.h"

namespace seekra::vector {

enum class PlaneOutcome {
    Finished,      // the search is over: match, or null
    StretchEnded,  // the stretch is filtered, the text may have got easier
    Lost,          // the candidates failed too often for the planes to pay
};

// Returned by value: a filter scan's position passed by reference to a call
// it makes out of line lives in memory, and its loops ran a few percent
// slower so (Japanese under "のののの", which never reached the call).
struct PlaneResult {
    PlaneOutcome outcome;
    // Finished: the match or null. Otherwise the lowest window that may
    // still match (forwards), or the windows below which may (backwards).
    const std::uint8_t* match;
    std::size_t position;
    // The search's budget as the planes left it, passed and given back by
    // value for the same reason.
    ComparisonBudget budget;
};

}  // namespace seekra::vector
