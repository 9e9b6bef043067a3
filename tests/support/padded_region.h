// SPDX-License-Identifier: MIT
// The case table's regions as both case tables lay them out: the region
// shifted by padding bytes inside it, between the bytes the case puts just
// outside it, and all of it flush against one of two inaccessible pages. A
// search that reads past the case's outside bytes crashes; one that reports a
// match in the padding or outside the region fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>

#include "cases.h"

namespace seekra::test {

struct Padding {
    std::size_t before, after;  // bytes inside the region, around the case's own
};

// One layout of one case: where its padded region lies, and what each kind
// of search must find there.
struct PaddedRegion {
    const Case& source;
    Padding padding;
    bool againstEnd;  // else against the lower fence
    const std::uint8_t* first;
    std::uint32_t count;

    std::optional<std::uint32_t> expected(Kind kind) const;
};

// Names the case and its layout in a failure message.
std::ostream& operator<<(std::ostream& out, const PaddedRegion& region);

// Calls visit with c laid out at every pair of the given paddings, against
// each fence in turn. Each layout replaces the one before it in memory.
void forEachPadding(const Case& c, std::initializer_list<std::size_t> paddingsBefore,
                    std::initializer_list<std::size_t> paddingsAfter,
                    const std::function<void(const PaddedRegion&)>& visit);

}  // namespace seekra::test
