// SPDX-License-Identifier: MIT
// Allocation failure at every allocation a search or a handle makes: the
// record's storage, then each of its two copies.
#include <gtest/gtest.h>
#include <seekra.h>

#include <string>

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

// A long pattern's handle also allocates the tables its scans skip text
// with: group sets from 64 bytes, q-gram tables from 512. Without them the
// handle still lives and finds what it would have found.
TEST(AllocationFailure, HandleWithoutItsSkipTablesStillFinds) {
    for (const std::size_t m : {std::size_t{64}, std::size_t{512}}) {
        std::string region(20000, 'x');
        std::string pattern(m, 'y');
        pattern[m / 2] = 'z';
        region.replace(15000, m, pattern);
        const long before = liveAllocations();
        failAllocationsAfter(kAllocationsPerRecord);
        const FindHandle handle = CreateFindHandle(pattern.data(), static_cast<std::uint32_t>(m));
        stopFailing();
        ASSERT_NE(handle, nullptr) << m;
        EXPECT_EQ(liveAllocations(), before + kAllocationsPerRecord) << m;
        const auto count = static_cast<std::uint32_t>(region.size());
        EXPECT_EQ(Find(handle, region.data(), count), region.data() + 15000) << m;
        EXPECT_EQ(FindBackwardIC(handle, region.data() + count - 1, count), region.data() + 15000) << m;
        FreeFindHandle(handle);
        EXPECT_EQ(liveAllocations(), before) << m;
    }
}

}  // namespace
}  // namespace seekra::test
