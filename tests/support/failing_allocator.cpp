// SPDX-License-Identifier: MIT
#include "failing_allocator.h"

#include <atomic>
#include <cstdlib>

#include "heap.h"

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

// The library's heap, in place of the one in library/src/heap.cpp: the
// linker takes these and leaves that file out of the static library.
namespace seekra {

void* allocateBytes(std::size_t size) noexcept { return allocate(size); }
void releaseBytes(void* block) noexcept { release(block); }

}  // namespace seekra
