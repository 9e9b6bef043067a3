// Allocation failure at every allocation a search or a handle makes: the
// record's storage, then each of its two copies. The library is linked into
// this binary statically so that the operator new replaced here is the one it
// calls, on every platform.
#include <gtest/gtest.h>
#include <seekra.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// -1: never fail. Otherwise the number of allocations still allowed before
// the one that fails.
std::atomic<int> allowedAllocations{-1};
std::atomic<long> liveAllocations{0};

void* allocate(std::size_t size) {
    int allowed = allowedAllocations.load();
    while (allowed >= 0) {
        if (allowed == 0) return nullptr;
        if (allowedAllocations.compare_exchange_weak(allowed, allowed - 1)) break;
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) ++liveAllocations;
    return block;
}

void release(void* block) {
    if (block == nullptr) return;
    --liveAllocations;
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }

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
            const long before = liveAllocations.load();
            allowedAllocations = failing;
            void* result = search.run();
            allowedAllocations = -1;
            EXPECT_EQ(result, nullptr) << search.name << " with allocation " << failing << " failing";
            EXPECT_EQ(liveAllocations.load(), before) << search.name << " leaked";
        }
    }
}

TEST(AllocationFailure, CreateFindHandleReturnsNullAndLeaksNothing) {
    for (int failing = 0; failing < kAllocationsPerRecord; ++failing) {
        const long before = liveAllocations.load();
        allowedAllocations = failing;
        const FindHandle handle = CreateFindHandle(kPattern, 6);
        allowedAllocations = -1;
        EXPECT_EQ(handle, nullptr) << "allocation " << failing << " failing";
        EXPECT_EQ(liveAllocations.load(), before);
    }
    // With every allocation granted, the handle lives and frees everything.
    const long before = liveAllocations.load();
    const FindHandle handle = CreateFindHandle(kPattern, 6);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(liveAllocations.load(), before + kAllocationsPerRecord);
    EXPECT_EQ(Find(handle, kRegion, kCount), kRegion + 16);
    FreeFindHandle(handle);
    EXPECT_EQ(liveAllocations.load(), before);
}

}  // namespace
