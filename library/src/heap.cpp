// SPDX-License-Identifier: MIT
// Alone in its file so that a test binary which links the library statically
// can put an allocator of its own in its place.
#include "heap.h"

#include <cstdlib>

namespace seekra {

void* allocateBytes(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }
void releaseBytes(void* block) noexcept { std::free(block); }

}  // namespace seekra
