#include "failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// -1: never fail. Otherwise the number of allocations still allowed.
std::atomic<int> allowedAllocations{-1};
std::atomic<long> live{0};

void* allocate(std::size_t size) noexcept {
    int allowed = allowedAllocations.load();
    while (allowed >= 0) {
        if (allowed == 0) return nullptr;
        if (allowedAllocations.compare_exchange_weak(allowed, allowed - 1)) break;
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) ++live;
    return block;
}

// Out of line, so that the compiler does not pair a free() it sees with the
// operator new below and warn of a mismatch the replacement makes by design.
[[gnu::noinline]] void release(void* block) noexcept {
    if (block == nullptr) return;
    --live;
    std::free(block);
}

}  // namespace

namespace seekra::test {

void failAllocationsAfter(int count) { allowedAllocations = count; }
void stopFailing() { allowedAllocations = -1; }
long liveAllocations() { return live.load(); }

}  // namespace seekra::test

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
