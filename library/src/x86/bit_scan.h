// SPDX-License-Identifier: MIT
// The highest set bit of a nonzero compare mask, as an offset to add to a
// pointer: a backward scan's match. Through the bit-scan builtin rather than
// 31 - clz, which GCC sign-extends before the add: one more step in the chain
// from a block's compare to the match, and a caller that resumes each search
// just before the last match waits on that chain once a call. The lowest
// bit stays with ctz, which GCC emits as tzcnt where the CPU has it, and
// that is quicker on AMD cores than the plain bit scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <x86intrin.h>

namespace seekra::x86 {

inline std::size_t highestBit(std::uint32_t mask) noexcept {
    return static_cast<unsigned>(__bsrd(static_cast<int>(mask)));
}

inline std::size_t highestBit(std::uint64_t mask) noexcept {
#if defined(__x86_64__)
    return static_cast<unsigned>(__bsrq(static_cast<long long>(mask)));
#else
    const auto high = static_cast<std::uint32_t>(mask >> 32);
    return high != 0 ? 32 + highestBit(high) : highestBit(static_cast<std::uint32_t>(mask));
#endif
}

}  // namespace seekra::x86
