// SPDX-License-Identifier: MIT
// The AVX-512BW vector trait: 64 lanes, compared straight into mask
// registers, with masked loads that read only the lanes asked for (a masked-
// off lane never faults), so that a short region is filtered and verified in
// place.
#pragma once

#include <immintrin.h>

#include "avx2_trait.h"

namespace seekra::x86 {
namespace {

struct Avx512 {
    static constexpr std::size_t kWidth = 64;
    static constexpr bool kMaskedLoads = true;
    using Mask = std::uint64_t;
    using Lanes = Mask;
    using Narrower = Avx2;
    struct Needle {
        __m512i value;
        __m512i caseBit;
    };

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) {
        return {_mm512_set1_epi8(static_cast<char>(value)), _mm512_set1_epi8(static_cast<char>(caseBit))};
    }
    template <bool IgnoreCase>
    static Mask equal(const std::uint8_t* at, const Needle& needle) {
        __m512i bytes = _mm512_loadu_si512(at);
        if constexpr (IgnoreCase) bytes = _mm512_or_si512(bytes, needle.caseBit);
        return _mm512_cmpeq_epi8_mask(bytes, needle.value);
    }
    template <bool IgnoreCase>
    static Mask equalWithin(const std::uint8_t* at, const Needle& needle, Mask live) {
        __m512i bytes = _mm512_maskz_loadu_epi8(live, at);
        if constexpr (IgnoreCase) bytes = _mm512_or_si512(bytes, needle.caseBit);
        return _mm512_mask_cmpeq_epi8_mask(live, bytes, needle.value);
    }
    static __m512i foldCase(__m512i bytes) {
        const Mask lower = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8('a')), _mm512_set1_epi8(26));
        return _mm512_mask_sub_epi8(bytes, lower, bytes, _mm512_set1_epi8(0x20));
    }
    template <bool IgnoreCase>
    static Mask differ(const std::uint8_t* text, const std::uint8_t* bytes) {
        __m512i t = _mm512_loadu_si512(text);
        if constexpr (IgnoreCase) t = foldCase(t);
        return _mm512_cmpneq_epi8_mask(t, _mm512_loadu_si512(bytes));
    }
    template <bool IgnoreCase>
    static Mask differWithin(const std::uint8_t* text, const std::uint8_t* bytes, Mask live) {
        __m512i t = _mm512_maskz_loadu_epi8(live, text);
        if constexpr (IgnoreCase) t = foldCase(t);
        return _mm512_mask_cmpneq_epi8_mask(live, t, _mm512_maskz_loadu_epi8(live, bytes));
    }
    static Mask both(Mask a, Mask b) { return a & b; }
#if defined(__x86_64__)
    // General registers: on CPUs measured (Zen 4) the skip loop runs faster
    // with its masks moved out than with kor/kortest on mask registers.
    static Mask either(Mask a, Mask b) { return a | b; }
    static bool none(Mask a, Mask b) { return (a | b) == 0; }
#else
    // Mask-register instructions, so that a 32-bit build, whose general
    // registers hold half a mask, need not take masks apart to test them.
    static Mask either(Mask a, Mask b) { return _kor_mask64(a, b); }
    static bool none(Mask a, Mask b) { return _kortestz_mask64_u8(a, b) != 0; }
#endif
    static Mask bits(Mask lanes) { return lanes; }
    static Mask keepFrom(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= 64 ? 0 : ~Mask{0} << k;
    }
    static Mask keepBelow(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= 64 ? ~Mask{0} : (Mask{1} << k) - 1;
    }
    static std::size_t lowest(Mask mask) { return static_cast<std::size_t>(__builtin_ctzll(mask)); }
    static std::size_t highest(Mask mask) { return static_cast<std::size_t>(63 - __builtin_clzll(mask)); }

    using Entries = __m512i;
    static constexpr std::size_t kEntriesPerStore = 16;
    static Entries entries(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }
    static void store(std::uint32_t* at, Entries entries) { _mm512_storeu_si512(at, entries); }
};

// The same compares on 256-bit vectors: for CPUs that split 512-bit
// operations in two and pay for every 64-byte load that crosses a cache line
// (AMD Zen 4), where the masks and masked loads are worth having but the
// width is not.
struct Avx512Ymm {
    static constexpr std::size_t kWidth = 32;
    static constexpr bool kMaskedLoads = true;
    using Mask = std::uint32_t;
    using Lanes = Mask;
    using Narrower = Avx2;
    struct Needle {
        __m256i value;
        __m256i caseBit;
    };

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) {
        return {_mm256_set1_epi8(static_cast<char>(value)), _mm256_set1_epi8(static_cast<char>(caseBit))};
    }
    template <bool IgnoreCase>
    static Mask equal(const std::uint8_t* at, const Needle& needle) {
        __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        if constexpr (IgnoreCase) bytes = _mm256_or_si256(bytes, needle.caseBit);
        return _mm256_cmpeq_epi8_mask(bytes, needle.value);
    }
    template <bool IgnoreCase>
    static Mask equalWithin(const std::uint8_t* at, const Needle& needle, Mask live) {
        __m256i bytes = _mm256_maskz_loadu_epi8(live, at);
        if constexpr (IgnoreCase) bytes = _mm256_or_si256(bytes, needle.caseBit);
        return _mm256_mask_cmpeq_epi8_mask(live, bytes, needle.value);
    }
    static __m256i foldCase(__m256i bytes) {
        const Mask lower = _mm256_cmplt_epu8_mask(_mm256_sub_epi8(bytes, _mm256_set1_epi8('a')), _mm256_set1_epi8(26));
        return _mm256_mask_sub_epi8(bytes, lower, bytes, _mm256_set1_epi8(0x20));
    }
    template <bool IgnoreCase>
    static Mask differ(const std::uint8_t* text, const std::uint8_t* bytes) {
        __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text));
        if constexpr (IgnoreCase) t = foldCase(t);
        return _mm256_cmpneq_epi8_mask(t, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)));
    }
    template <bool IgnoreCase>
    static Mask differWithin(const std::uint8_t* text, const std::uint8_t* bytes, Mask live) {
        __m256i t = _mm256_maskz_loadu_epi8(live, text);
        if constexpr (IgnoreCase) t = foldCase(t);
        return _mm256_mask_cmpneq_epi8_mask(live, t, _mm256_maskz_loadu_epi8(live, bytes));
    }
    static Mask both(Mask a, Mask b) { return a & b; }
    static Mask either(Mask a, Mask b) { return a | b; }
    static bool none(Mask a, Mask b) { return (a | b) == 0; }
    static Mask bits(Mask lanes) { return lanes; }
    static Mask keepFrom(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= 32 ? 0 : ~Mask{0} << k;
    }
    static Mask keepBelow(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= 32 ? ~Mask{0} : (Mask{1} << k) - 1;
    }
    static std::size_t lowest(Mask mask) { return static_cast<std::size_t>(__builtin_ctz(mask)); }
    static std::size_t highest(Mask mask) { return static_cast<std::size_t>(31 - __builtin_clz(mask)); }

    using Entries = __m256i;
    static constexpr std::size_t kEntriesPerStore = 8;
    static Entries entries(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static void store(std::uint32_t* at, Entries entries) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), entries); }
};

}  // namespace
}  // namespace seekra::x86
