// SPDX-License-Identifier: MIT
// A finder reports that the library could not compile its pattern by
// throwing std::bad_alloc, and a one-shot search (which cannot tell) by
// finding nothing.
#include <gtest/gtest.h>
#include <seekra.hpp>

#include <new>
#include <string_view>

#include "failing_allocator.h"

namespace seekra::test {
namespace {

constexpr std::string_view kText = "haystack with a needle in it";

TEST(CppAllocationFailure, FinderThrowsBadAllocAndOneShotsFindNothing) {
    failAllocationsAfter(0);
    bool threw = false;
    try {
        const seekra::finder needle("needle");
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    const auto oneShot = seekra::find(kText, "needle");
    // Chunks of 8 bytes, so that the one-shot needs a handle of its own.
    const auto chunked = seekra::detail::search_once<seekra::detail::kind::backward>(kText, std::string_view("needle"), 8);
    stopFailing();

    EXPECT_TRUE(threw);
    EXPECT_EQ(oneShot, std::nullopt);
    EXPECT_EQ(chunked, std::nullopt);
    EXPECT_EQ(seekra::finder("needle").find(kText), 16u);
}

}  // namespace
}  // namespace seekra::test
