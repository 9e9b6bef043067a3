// A finder reports that the library could not compile its pattern by
// throwing std::bad_alloc, and a one-shot search (which cannot tell) by
// finding nothing. The library is linked into this binary statically so that
// the operator new replaced here is the one it calls, on every platform.
#include <gtest/gtest.h>
#include <seekra.hpp>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

namespace {

std::atomic<bool> failAllocations{false};

void* allocate(std::size_t size) noexcept {
    return failAllocations ? nullptr : std::malloc(size == 0 ? 1 : size);
}

// Out of line, so that the compiler does not pair a free() it sees with the
// operator new above and warn of a mismatch the replacement makes by design.
[[gnu::noinline]] void release(void* block) noexcept { std::free(block); }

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

constexpr std::string_view kText = "haystack with a needle in it";

TEST(CppAllocationFailure, FinderThrowsBadAllocAndOneShotsFindNothing) {
    failAllocations = true;
    bool threw = false;
    try {
        const seekra::finder needle("needle");
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    const auto oneShot = seekra::find(kText, "needle");
    const auto chunked = [] {
        seekra::detail::chunk_size = 8;  // so that the one-shot needs a handle of its own
        const auto result = seekra::rfind(kText, std::string_view("needle"));
        seekra::detail::chunk_size = UINT32_MAX;
        return result;
    }();
    failAllocations = false;

    EXPECT_TRUE(threw);
    EXPECT_EQ(oneShot, std::nullopt);
    EXPECT_EQ(chunked, std::nullopt);
    EXPECT_EQ(seekra::finder("needle").find(kText), 16u);
}

}  // namespace
