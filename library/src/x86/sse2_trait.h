// SPDX-License-Identifier: MIT
// The SSE2 vector trait: 16 lanes, compares land in vectors and movemask
// turns them into a bit a lane. SSE2 has no masked loads, so short regions go
// to the portable scans. Also the narrower trait of AVX2.
#pragma once

#include <emmintrin.h>

#include "../vector/trait_support.h"
#include "bit_scan.h"

namespace seekra::x86 {
namespace {

struct Sse2 {
    static constexpr std::size_t kWidth = 16;
    static constexpr bool kMaskedLoads = false;
    static constexpr std::size_t kRegisters = sizeof(void*) == 8 ? 16 : 8;
    using Mask = std::uint32_t;
    using Lanes = __m128i;
    using Narrower = vector::PortableScan;
    struct Needle {
        __m128i value;
        __m128i caseBit;
    };

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) {
        return {_mm_set1_epi8(static_cast<char>(value)), _mm_set1_epi8(static_cast<char>(caseBit))};
    }
    static __m128i load(const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    template <bool IgnoreCase>
    static __m128i equal(const std::uint8_t* at, const Needle& needle) {
        __m128i bytes = load(at);
        if constexpr (IgnoreCase) bytes = _mm_or_si128(bytes, needle.caseBit);
        return _mm_cmpeq_epi8(bytes, needle.value);
    }
    // a..z are the bytes that land below -128 + 26 once 'a' is moved to -128.
    static __m128i foldCase(__m128i bytes) {
        const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - 'a')));
        const __m128i lower = _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + 26)));
        return _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
    }
    template <bool IgnoreCase>
    static Mask differ(const std::uint8_t* text, const std::uint8_t* bytes) {
        __m128i t = load(text);
        if constexpr (IgnoreCase) t = foldCase(t);
        return ~static_cast<Mask>(_mm_movemask_epi8(_mm_cmpeq_epi8(t, load(bytes)))) & 0xFFFF;
    }
    static __m128i both(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
    static __m128i either(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
    static bool none(__m128i a, __m128i b) {
        return _mm_movemask_epi8(_mm_or_si128(a, b)) == 0;  // SSE2 has no ptest
    }
    static Mask bits(__m128i lanes) { return static_cast<Mask>(_mm_movemask_epi8(lanes)); }
    static Mask keepFrom(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return ~Mask{0} << k;
    }
    static Mask keepBelow(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return (Mask{1} << k) - 1;  // k <= 16 < 32
    }
    static std::size_t lowest(Mask mask) { return static_cast<std::size_t>(__builtin_ctz(mask)); }
    static std::size_t highest(Mask mask) { return highestBit(mask); }

    using Entries = __m128i;
    static constexpr std::size_t kEntriesPerStore = 4;
    static Entries entries(std::uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }
    static void store(std::uint32_t* at, Entries entries) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), entries); }
};

}  // namespace
}  // namespace seekra::x86
