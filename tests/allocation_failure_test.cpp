// SPDX-License-Identifier: MIT
// Allocation failure at every allocation a search or a handle makes: the
// record's storage, then each of its two copies.
#include <gtest/gtest.h>
#include <seekra.h>

#include "failing_allocator.h"

namespace seekra::test {
namespace {

// A pattern that occurs in the region, so that null can only mean failure.
const char kPattern[] = "needle";
const char kRegion[] = "haystack with a needle in it";
constexpr auto kCount = static_cast<std::uint32_t>(sizeof kRegion - 1);
const char* const kLast = kRegion + kCount - 1;

struct Search {
    const char* name;
    void* (*run)();
};
const Search kOneShots[] = {
    {"Find2", [] { return Find2(kPattern, 6, kRegion, kCount); }},
    {"FindIC2", [] { return FindIC2(kPattern, 6, kRegion, kCount); }},
    {"Find3", [] { return Find3(kPattern, kRegion, kCount); }},
    {"FindIC3", [] { return FindIC3(kPattern, kRegion, kCount); }},
    {"FindBackward2", [] { return FindBackward2(kPattern, 6, kLast, kCount); }},
    {"FindBackwardIC2", [] { return FindBackwardIC2(kPattern, 6, kLast, kCount); }},
    {"FindBackward3", [] { return FindBackward3(kPattern, kLast, kCount); }},
    {"FindBackwardIC3", [] { return FindBackwardIC3(kPattern, kLast, kCount); }},
};

// The record's storage and its two copies.
constexpr int kAllocationsPerRecord = 3;

TEST(AllocationFailure, OneShotSearchesReturnNullAndLeakNothing) {
    for (const Search& search : kOneShots) {
        ASSERT_NE(search.run(), nullptr) << search.name;
        for (int failing = 0; failing < kAllocationsPerRecord; ++failing) {
            const long before = liveAllocations();
            failAllocationsAfter(failing);
            void* result = search.run();
            stopFailing();
            EXPECT_EQ(result, nullptr) << search.name << " with allocation " << failing << " failing";
            EXPECT_EQ(liveAllocations(), before) << search.name << " leaked";
        }
    }
}

TEST(AllocationFailure, CreateFindHandleReturnsNullAndLeaksNothing) {
    for (int failing = 0; failing < kAllocationsPerRecord; ++failing) {
        const long before = liveAllocations();
        failAllocationsAfter(failing);
        const FindHandle handle = CreateFindHandle(kPattern, 6);
        stopFailing();
        EXPECT_EQ(handle, nullptr) << "allocation " << failing << " failing";
        EXPECT_EQ(liveAllocations(), before);
    }
    // With every allocation granted, the handle lives and frees everything.
    const long before = liveAllocations();
    const FindHandle handle = CreateFindHandle(kPattern, 6);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(liveAllocations(), before + kAllocationsPerRecord);
    EXPECT_EQ(Find(handle, kRegion, kCount), kRegion + 16);
    FreeFindHandle(handle);
    EXPECT_EQ(liveAllocations(), before);
}

}  // namespace
}  // namespace seekra::test
