// SPDX-License-Identifier: MIT
// The one place the library takes memory from: the C library's heap, so that
// a C program linked against seekra needs no C++ runtime. Every compiled
// pattern and each of its copies comes from here and goes back here.
#pragma once

#include <cstddef>

namespace seekra {

// Null when the heap has no block of that size; never throws.
void* allocateBytes(std::size_t size) noexcept;
void releaseBytes(void* block) noexcept;

}  // namespace seekra
