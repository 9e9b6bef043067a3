// SPDX-License-Identifier: MIT
// A region of 0xFFFFFFFF bytes, the largest count there is: positions that
// run past the count by up to a pattern length must not wrap, in either
// direction. The region is a lazily backed mapping of zero pages, fenced by
// inaccessible pages, so this costs address space, not memory.
#include <gtest/gtest.h>

#include <cstring>

#include "entry_points.h"
#include "guarded_region.h"
#include "reference.h"

namespace seekra::test {
namespace {

constexpr std::uint32_t kCount = 0xFFFFFFFFu;
const std::string kMarker = "Seekra-Marker-At-The-Region-Edge";

TEST(HugeRegion, MatchesAtBothEndsAndNoneBetween) {
    if (sizeof(void*) < 8) GTEST_SKIP() << "a region of 0xFFFFFFFF bytes needs a 64-bit address space";
    const GuardedRegion memory(kCount);
    ASSERT_TRUE(memory.valid());
    std::uint8_t* first = memory.flushWithEnd(kCount);
    std::uint8_t* atStart = first;
    std::uint8_t* atEnd = first + (kCount - kMarker.size());
    const auto plant = [&](std::uint8_t* at, bool present) {
        if (present) std::memcpy(at, kMarker.data(), kMarker.size());
        else std::memset(at, 0, kMarker.size());
    };
    const auto offsetOf = [&](const std::uint8_t* at) { return static_cast<std::uint32_t>(at - first); };

    struct Layout {
        bool markerAtStart, markerAtEnd;
    };
    for (const Layout layout : {Layout{true, true}, Layout{false, true}, Layout{true, false}, Layout{false, false}}) {
        plant(atStart, layout.markerAtStart);
        plant(atEnd, layout.markerAtEnd);
        const auto lowest = layout.markerAtStart ? std::optional(offsetOf(atStart))
                            : layout.markerAtEnd ? std::optional(offsetOf(atEnd))
                                                 : std::nullopt;
        const auto highest = layout.markerAtEnd     ? std::optional(offsetOf(atEnd))
                             : layout.markerAtStart ? std::optional(offsetOf(atStart))
                                                    : std::nullopt;
        for (const EntryPoint& entry : entryPoints(Layer::Library)) {
            if (entry.name.rfind("Scan_", 0) != 0) continue;  // the exports only forward to a path
            for (Kind kind : kAllKinds) {
                const std::string pattern = ignoresCase(kind) ? "sEEKRA-mARKER-aT-tHE-rEGION-eDGE" : kMarker;
                EXPECT_EQ(offsetInRegion(entry.search(kind, pattern, first, kCount), first, kCount, pattern.size()),
                          isBackward(kind) ? highest : lowest)
                    << entry.name << " " << nameOf(kind) << " marker at start " << layout.markerAtStart
                    << ", at end " << layout.markerAtEnd;
            }
        }
    }
}

}  // namespace
}  // namespace seekra::test
