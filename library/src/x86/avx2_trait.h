// SPDX-License-Identifier: MIT
// The AVX2 vector trait: 32 lanes, compares land in vectors and movemask turns
// them into a bit a lane. Regions too short for a block go to SSE2 in the same
// call.
#pragma once

#include <immintrin.h>

#include "sse2_trait.h"

namespace seekra::x86 {
namespace {

// Bit planes (vector/bit_plane_scan.h) over four blocks of 64 bytes a
// step, as the 512-bit ones over eight: each block's word gathered from the
// byte masks of its halves, the plane's bit shifted to the top of each byte.
// Only for a 64-bit build, whose general registers hold a block's mask.
// Only for patterns of two values, one plane: two planes' masks took longer
// to gather than eight byte anchors took over ACGT text.
#if defined(__x86_64__)
struct Avx2BitPlanes {
    static constexpr bool kAvailable = true;
    static constexpr std::uint32_t kMostPlanes = 1;
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kWindows = 64 * kLanes;
    static constexpr std::size_t kReads = kWindows + 64;
    static constexpr bool kReadAhead = false;
    // Slower than a handle's group sets over 0/1 text ("Bit planes").
    static constexpr bool kBeforeGramSets = false;
    static constexpr bool kFunnelShiftScans = false;

    template <unsigned Planes>
    SEEKRA_ALWAYS_INLINE static void readWords(const std::uint8_t* at, const std::uint8_t (&bits)[2],
                                               std::uint64_t (&words)[Planes][vector::kPlaneWords]) {
        static_assert(Planes <= kMostPlanes);
        // A 16-bit shift carries bits across bytes, but only to below each
        // byte's top.
        const __m128i toTop = _mm_cvtsi32_si128(7 - __builtin_ctz(bits[0]));
        const auto half = [&](const std::uint8_t* from) SEEKRA_INLINE_LAMBDA {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
            return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_sll_epi16(bytes, toTop)));
        };
        for (std::size_t k = 0; k <= kLanes; ++k) {
            words[0][k] = half(at + 64 * k) | std::uint64_t{half(at + 64 * k + 32)} << 32;
        }
    }

    template <unsigned Planes, bool Grouped>
    SEEKRA_ALWAYS_INLINE static bool candidates(const vector::BitPlaneNeedles& needles,
                                                const std::uint64_t (&words)[Planes][vector::kPlaneWords],
                                                std::uint64_t (&lanes)[kLanes]) {
        __m256i plane[Planes];
        __m256i above[Planes];
        for (unsigned p = 0; p < Planes; ++p) {
            const auto pair = [&](std::size_t k) SEEKRA_INLINE_LAMBDA {
                return _mm_insert_epi64(_mm_cvtsi64_si128(static_cast<long long>(words[p][k])),
                                        static_cast<long long>(words[p][k + 1]), 1);
            };
            plane[p] = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(0)), pair(2), 1);
            above[p] = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(1)), pair(3), 1);
        }
        __m256i even = _mm256_set1_epi64x(-1);
        __m256i odd = even;
        constexpr std::size_t kGroup = BitPlanes::group(Planes);
        const auto test = [&](std::size_t t, __m256i& chain) SEEKRA_INLINE_LAMBDA {
            const unsigned p = static_cast<unsigned>(Grouped ? t / (2 * kGroup) : t % Planes);
            const __m256i shift = _mm256_set1_epi64x(static_cast<long long>(needles.shift[t]));
            const __m256i shiftNext = _mm256_set1_epi64x(static_cast<long long>(needles.shiftNext[t]));
            const __m256i bits =
                _mm256_or_si256(_mm256_srlv_epi64(plane[p], shift), _mm256_sllv_epi64(above[p], shiftNext));
            if (!Grouped) {
                const __m256i flip = _mm256_set1_epi64x(static_cast<long long>(needles.flip[t]));
                chain = _mm256_and_si256(chain, _mm256_xor_si256(bits, flip));
            } else {
                chain = (t / kGroup) % 2 == 0 ? _mm256_and_si256(chain, bits) : _mm256_andnot_si256(bits, chain);
            }
        };
#pragma GCC unroll 16
        for (std::size_t t = 0; t < BitPlanes::kTests; t += 2) {
            test(t, even);
            test(t + 1, odd);
        }
        const __m256i passed = _mm256_and_si256(even, odd);
        if (_mm256_testz_si256(passed, passed) != 0) return false;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), passed);
        return true;
    }
};
#endif

struct Avx2 {
    static constexpr std::size_t kWidth = 32;
    static constexpr bool kMaskedLoads = false;
    static constexpr std::size_t kRegisters = sizeof(void*) == 8 ? 16 : 8;
    using Mask = std::uint32_t;
    using Lanes = __m256i;
    using Narrower = Sse2;
#if defined(__x86_64__)
    using BitPlanes = Avx2BitPlanes;
#endif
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
