// SPDX-License-Identifier: MIT
// The AVX2 vector trait: 32 lanes, compares land in vectors and movemask turns
// them into a bit a lane. Regions too short for a block go to SSE2 in the same
// call.
#pragma once

#include <immintrin.h>

#include "sse2_trait.h"

namespace seekra::x86 {
namespace {

struct Avx2 {
    static constexpr std::size_t kWidth = 32;
    static constexpr bool kMaskedLoads = false;
    static constexpr std::size_t kRegisters = sizeof(void*) == 8 ? 16 : 8;
    using Mask = std::uint32_t;
    using Lanes = __m256i;
    using Narrower = Sse2;
    struct Needle {
        __m256i value;
        __m256i caseBit;
    };

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) {
        return {_mm256_set1_epi8(static_cast<char>(value)), _mm256_set1_epi8(static_cast<char>(caseBit))};
    }
    static __m256i load(const std::uint8_t* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
    template <bool IgnoreCase>
    static __m256i equal(const std::uint8_t* at, const Needle& needle) {
        __m256i bytes = load(at);
        if constexpr (IgnoreCase) bytes = _mm256_or_si256(bytes, needle.caseBit);
        return _mm256_cmpeq_epi8(bytes, needle.value);
    }
    // a..z are the bytes that land below -128 + 26 once 'a' is moved to -128.
    static __m256i foldCase(__m256i bytes) {
        const __m256i moved = _mm256_add_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80 - 'a')));
        const __m256i lower = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(-128 + 26)), moved);
        return _mm256_sub_epi8(bytes, _mm256_and_si256(lower, _mm256_set1_epi8(0x20)));
    }
    template <bool IgnoreCase>
    static Mask differ(const std::uint8_t* text, const std::uint8_t* bytes) {
        __m256i t = load(text);
        if constexpr (IgnoreCase) t = foldCase(t);
        return ~static_cast<Mask>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(t, load(bytes))));
    }
    static __m256i both(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
    static __m256i either(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }
    static bool none(__m256i a, __m256i b) {
        const __m256i either = _mm256_or_si256(a, b);
        return _mm256_testz_si256(either, either) != 0;
    }
    static Mask bits(__m256i lanes) { return static_cast<Mask>(_mm256_movemask_epi8(lanes)); }
    static Mask keepFrom(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= 32 ? 0 : ~Mask{0} << k;
    }
    static Mask keepBelow(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= 32 ? ~Mask{0} : (Mask{1} << k) - 1;
    }
    static std::size_t lowest(Mask mask) { return static_cast<std::size_t>(__builtin_ctz(mask)); }
    static std::size_t highest(Mask mask) { return highestBit(mask); }

    using Entries = __m256i;
    static constexpr std::size_t kEntriesPerStore = 8;
    static Entries entries(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static void store(std::uint32_t* at, Entries entries) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), entries);
    }
};

}  // namespace
}  // namespace seekra::x86
