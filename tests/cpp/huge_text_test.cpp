// SPDX-License-Identifier: MIT
// A text longer than the C interface's 32-bit count, searched in chunks. The
// markers straddle the first chunk's boundary in each direction, so that
// only the overlap between chunks can find them. The text is a lazily
// backed mapping of zero pages: it costs address space, not memory.
#include <gtest/gtest.h>
#include <seekra.hpp>

#include <cstring>
#include <initializer_list>
#include <string>

#include "guarded_region.h"
#include "reference.h"

namespace seekra::test {
namespace {

const std::string kMarker = "Seekra-Marker-Across-A-Chunk-Edge";
const std::string kMarkerOtherCase = "sEEKRA-mARKER-aCROSS-a-cHUNK-eDGE";

TEST(HugeText, ChunksFindMatchesAcrossTheirBoundariesInBothDirections) {
    if (sizeof(void*) < 8) GTEST_SKIP() << "a text beyond 4 GiB needs a 64-bit address space";
    // 4 GiB and 1 MiB; the cast only truncates where the test has been skipped.
    const auto size = static_cast<std::size_t>((std::uint64_t{1} << 32) + (std::uint64_t{1} << 20));
    const GuardedRegion memory(size);
    ASSERT_TRUE(memory.valid());
    std::uint8_t* const text = memory.flushWithEnd(size);
    // Past the end of the first forward chunk, and before the start of the first backward one.
    const std::size_t acrossForward = UINT32_MAX - kMarker.size() / 2;
    const std::size_t acrossBackward = size - UINT32_MAX - kMarker.size() / 2;
    const finder exact(kMarker);

    struct Layout {
        bool forwardEdge, backwardEdge;
    };
    for (const Layout layout : {Layout{true, false}, Layout{false, true}, Layout{true, true}, Layout{false, false}}) {
        std::memset(text + acrossForward, 0, kMarker.size());
        std::memset(text + acrossBackward, 0, kMarker.size());
        if (layout.forwardEdge) std::memcpy(text + acrossForward, kMarker.data(), kMarker.size());
        if (layout.backwardEdge) std::memcpy(text + acrossBackward, kMarker.data(), kMarker.size());
        const auto lowest = layout.backwardEdge  ? std::optional(acrossBackward)
                            : layout.forwardEdge ? std::optional(acrossForward)
                                                 : std::nullopt;
        const auto highest = layout.forwardEdge    ? std::optional(acrossForward)
                             : layout.backwardEdge ? std::optional(acrossBackward)
                                                   : std::nullopt;
        const byte_view whole(text, size);
        const auto trace = ::testing::Message() << "marker across the forward edge " << layout.forwardEdge
                                                << ", across the backward edge " << layout.backwardEdge;
        EXPECT_EQ(exact.find(whole), lowest) << trace;
        EXPECT_EQ(exact.rfind(whole), highest) << trace;
        EXPECT_EQ(seekra::find_ic(whole, kMarkerOtherCase), lowest) << trace;
        EXPECT_EQ(seekra::rfind_ic(whole, kMarkerOtherCase), highest) << trace;
    }
}

}  // namespace
}  // namespace seekra::test
