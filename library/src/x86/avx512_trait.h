// SPDX-License-Identifier: MIT
// The AVX-512BW vector traits: mask registers for a filter's result, and
// masked loads that read only the lanes asked for (a masked-off lane never
// faults), so that a short region is filtered and verified in place. Written
// once over the register width: Zmm gives 64 lanes; Ymm gives the same masks
// and masked loads on 32 lanes, for CPUs that split 512-bit operations in two
// and pay for every 64-byte load that crosses a cache line (AMD Zen 4), where
// the masks are worth having but the width is not.
#pragma once

#include <immintrin.h>

#include <type_traits>

#include "avx2_trait.h"
#include "funnel_shift_planes.h"
#include "vector_group_lookups.h"

namespace seekra::x86 {
namespace {

// The instructions that differ between the two widths only in their names.
struct Zmm {
    using Vector = __m512i;
    using Mask = std::uint64_t;
    static constexpr std::size_t kWidth = 64;

    static Vector broadcast(std::uint8_t value) { return _mm512_set1_epi8(static_cast<char>(value)); }
    static Vector broadcast32(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }
    static Vector load(const std::uint8_t* at) { return _mm512_loadu_si512(at); }
    static Vector loadWithin(Mask live, const std::uint8_t* at) { return _mm512_maskz_loadu_epi8(live, at); }
    static void store(std::uint32_t* at, Vector v) { _mm512_storeu_si512(at, v); }
    static Vector bitOr(Vector a, Vector b) { return _mm512_or_si512(a, b); }
    static Vector bitXor(Vector a, Vector b) { return _mm512_xor_si512(a, b); }
    static Vector orThenXor(Vector a, Vector b, Vector c) { return _mm512_ternarylogic_epi32(a, b, c, 0x56); }
    static Vector minimum(Vector a, Vector b) { return _mm512_min_epu8(a, b); }
    static Mask zeroLanes(Vector a) { return _mm512_testn_epi8_mask(a, a); }
    static Vector subtract(Vector a, Vector b) { return _mm512_sub_epi8(a, b); }
    static Vector subtractWhere(Mask where, Vector a, Vector b) { return _mm512_mask_sub_epi8(a, where, a, b); }
    static Mask below(Vector a, Vector b) { return _mm512_cmplt_epu8_mask(a, b); }
    static Mask equal(Vector a, Vector b) { return _mm512_cmpeq_epi8_mask(a, b); }
    static Mask equalWithin(Mask live, Vector a, Vector b) { return _mm512_mask_cmpeq_epi8_mask(live, a, b); }
    static Mask differ(Vector a, Vector b) { return _mm512_cmpneq_epi8_mask(a, b); }
    static Mask differWithin(Mask live, Vector a, Vector b) { return _mm512_mask_cmpneq_epi8_mask(live, a, b); }
    // For a build whose general registers are narrower than a mask.
    static Mask maskOr(Mask a, Mask b) { return _kor_mask64(a, b); }
    static bool maskNone(Mask a, Mask b) { return _kortestz_mask64_u8(a, b) != 0; }
};

struct Ymm {
    using Vector = __m256i;
    using Mask = std::uint32_t;
    static constexpr std::size_t kWidth = 32;

    static Vector broadcast(std::uint8_t value) { return _mm256_set1_epi8(static_cast<char>(value)); }
    static Vector broadcast32(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static Vector load(const std::uint8_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
    static Vector loadWithin(Mask live, const std::uint8_t* at) { return _mm256_maskz_loadu_epi8(live, at); }
    static void store(std::uint32_t* at, Vector v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v); }
    static Vector bitOr(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector bitXor(Vector a, Vector b) { return _mm256_xor_si256(a, b); }
    static Vector orThenXor(Vector a, Vector b, Vector c) { return _mm256_ternarylogic_epi32(a, b, c, 0x56); }
    static Vector minimum(Vector a, Vector b) { return _mm256_min_epu8(a, b); }
    static Mask zeroLanes(Vector a) { return _mm256_testn_epi8_mask(a, a); }
    static Vector subtract(Vector a, Vector b) { return _mm256_sub_epi8(a, b); }
    static Vector subtractWhere(Mask where, Vector a, Vector b) { return _mm256_mask_sub_epi8(a, where, a, b); }
    static Mask below(Vector a, Vector b) { return _mm256_cmplt_epu8_mask(a, b); }
    static Mask equal(Vector a, Vector b) { return _mm256_cmpeq_epi8_mask(a, b); }
    static Mask equalWithin(Mask live, Vector a, Vector b) { return _mm256_mask_cmpeq_epi8_mask(live, a, b); }
    static Mask differ(Vector a, Vector b) { return _mm256_cmpneq_epi8_mask(a, b); }
    static Mask differWithin(Mask live, Vector a, Vector b) { return _mm256_mask_cmpneq_epi8_mask(live, a, b); }
};

// A filter's result as a Vector or as a Mask (chosen below). Selected through
// R, as a vector type with its alignment is not a template argument.
template <class R, bool InVectors>
struct LanesOf {
    using Type = typename R::Vector;
};
template <class R>
struct LanesOf<R, false> {
    using Type = typename R::Mask;
};

// Bit planes (vector/bit_plane_scan.h) over eight blocks a step: a plane's
// 64 bits of each block in one lane of a vector, and the lane above beside
// it, so that one variable shift of each pair gives the eight blocks' bits
// at an offset. Only for a 64-bit build, whose general registers hold a
// block's mask. Built with AVX-512 VBMI2 too (x86/funnel_shift_planes.h),
// whose funnel shift gives each test's pair of shifted words in one
// instruction rather than two shifts and a subtraction for the count: the
// VBMI2 trait's planes (ZmmFunnelShiftPlanes) are that build.
#if defined(__x86_64__)
struct ZmmBitPlanes {
    static constexpr bool kAvailable = true;
    static constexpr std::uint32_t kMostPlanes = 2;
    static constexpr std::size_t kLanes = 8;
    static constexpr std::size_t kWindows = 64 * kLanes;
    static constexpr std::size_t kReads = kWindows + 64;
    static constexpr bool kReadAhead = true;
    static constexpr bool kBeforeGramSets = true;
    // Every lane: the unmasked forms of these intrinsics merge into an
    // undefined vector, which GCC 12 warns of as uninitialised.
    static constexpr __mmask8 kAll = 0xFF;
    static constexpr bool kFunnelShiftScans = false;

    // Each block is read once for both planes. Without the empty asm, which
    // keeps the block in a register, GCC 12 stored each one to the stack
    // and loaded it back in the backward scan's loop.
    template <unsigned Planes>
    SEEKRA_ALWAYS_INLINE static void readWords(const std::uint8_t* at, const std::uint8_t (&bits)[2],
                                               std::uint64_t (&words)[Planes][vector::kPlaneWords]) {
        static_assert(Planes == 1 || Planes == 2);
        const __m512i first = _mm512_set1_epi8(static_cast<char>(bits[0]));
        const __m512i second = _mm512_set1_epi8(static_cast<char>(bits[1]));
        for (std::size_t k = 0; k <= kLanes; ++k) {
            __m512i block = _mm512_loadu_si512(at + 64 * k);
            __asm__("" : "+v"(block));
            words[0][k] = _cvtmask64_u64(_mm512_test_epi8_mask(block, first));
            if constexpr (Planes == 2) words[1][k] = _cvtmask64_u64(_mm512_test_epi8_mask(block, second));
        }
    }

    template <unsigned Planes, bool Grouped>
    SEEKRA_ALWAYS_INLINE static bool candidates(const vector::BitPlaneNeedles& needles,
                                                const std::uint64_t (&words)[Planes][vector::kPlaneWords],
                                                std::uint64_t (&lanes)[kLanes]) {
        __m512i plane[Planes];
        __m512i above[Planes];
        for (unsigned p = 0; p < Planes; ++p) {
            plane[p] = _mm512_load_si512(words[p]);
            above[p] = _mm512_loadu_si512(words[p] + 1);
        }
        // Two chains of tests, so that they do not wait on each other. The
        // two halves of a pair of shifts hold disjoint bits, so their or is
        // the plane at the test's offset, and their xor too: a grouped test
        // keeps it or its inverse in one ternary-logic and, the others xor
        // the pattern's bit in and then and.
        __m512i even = _mm512_set1_epi64(-1);
        __m512i odd = even;
        constexpr std::size_t kGroup = BitPlanes::group(Planes);
        const auto test = [&](std::size_t t, __m512i& chain) SEEKRA_INLINE_LAMBDA {
            const unsigned p = static_cast<unsigned>(Grouped ? t / (2 * kGroup) : t % Planes);
            const __m512i shift = _mm512_set1_epi64(static_cast<long long>(needles.shift[t]));
#if defined(__AVX512VBMI2__)
            // The pair's 128 bits shifted as one: the count stays under 64
            // (BitPlanes::kFarthestOffset).
            const __m512i bits = _mm512_shrdv_epi64(plane[p], above[p], shift);
            if (!Grouped) {
                const __m512i flip = _mm512_set1_epi64(static_cast<long long>(needles.flip[t]));
                chain = _mm512_ternarylogic_epi64(chain, bits, flip, 0x60);  // chain & (bits ^ flip)
            } else if ((t / kGroup) % 2 == 0) {
                chain = _mm512_maskz_and_epi64(kAll, chain, bits);
            } else {
                chain = _mm512_maskz_andnot_epi64(kAll, bits, chain);
            }
#else
            // Computed, not broadcast: with both broadcast, the unrolled loop
            // kept all 32 in registers and spilled each block it read.
            const __m512i shiftNext = _mm512_sub_epi64(_mm512_set1_epi64(64), shift);
            const __m512i low = _mm512_maskz_srlv_epi64(kAll, plane[p], shift);
            const __m512i high = _mm512_maskz_sllv_epi64(kAll, above[p], shiftNext);
            if (!Grouped) {
                const __m512i flip = _mm512_set1_epi64(static_cast<long long>(needles.flip[t]));
                chain = _mm512_and_si512(chain, _mm512_ternarylogic_epi64(low, high, flip, 0x96));
            } else if ((t / kGroup) % 2 == 0) {
                chain = _mm512_ternarylogic_epi64(chain, low, high, 0xE0);  // chain & (low | high)
            } else {
                chain = _mm512_ternarylogic_epi64(chain, low, high, 0x10);  // chain & ~(low | high)
            }
#endif
        };
#pragma GCC unroll 16
        for (std::size_t t = 0; t < BitPlanes::kTests; t += 2) {
            test(t, even);
            test(t + 1, odd);
        }
        const __m512i passed = _mm512_and_si512(even, odd);
        if (_mm512_test_epi64_mask(passed, passed) == 0) return false;
        _mm512_storeu_si512(lanes, passed);
        return true;
    }
};

struct ZmmFunnelShiftPlanes : ZmmBitPlanes {
    static constexpr bool kFunnelShiftScans = true;
    template <bool IgnoreCase>
    static vector::PlaneResult funnelShiftForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                                  std::size_t from, ComparisonBudget budget) noexcept {
        return funnelShiftPlanesForward<IgnoreCase>(record, text, n, from, budget);
    }
    template <bool IgnoreCase>
    static vector::PlaneResult funnelShiftBackward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                                   std::size_t below, ComparisonBudget budget) noexcept {
        return funnelShiftPlanesBackward<IgnoreCase>(record, text, n, below, budget);
    }
};

#endif

struct NoBitPlanes {
    static constexpr bool kAvailable = false;
};

// How the VBMI2 trait's group-set scans pass over groups eight at a time,
// with loops built with more AVX-512 (x86/vector_group_lookups.h).
struct NoGroupLookups {
    static constexpr bool kEights = false;
};
#if defined(__x86_64__)
struct ZmmGroupLookups {
    static constexpr bool kEights = true;

    static constexpr bool fits(std::size_t stretch) { return groupStretchFits(stretch); }
    template <bool IgnoreCase>
    static std::size_t passForward(const GramSet& set, std::size_t stretch, const std::uint8_t* groups,
                                   std::size_t start, std::size_t windows) noexcept {
        return passGroupsForward<IgnoreCase>(set, stretch, groups, start, windows);
    }
    template <bool IgnoreCase>
    static std::size_t passBackward(const GramSet& set, std::size_t stretch, const std::uint8_t* text,
                                    std::size_t top) noexcept {
        return passGroupsBackward<IgnoreCase>(set, stretch, text, top);
    }
};
#endif

// Vbmi2: the trait of a CPU that has VBMI2 (with VBMI, BITALG and DQ), whose
// bit planes and group lookups are built with those (64-bit builds only).
template <class R, bool Vbmi2 = false>
struct Avx512Bw {
    using Vector = typename R::Vector;
    static constexpr std::size_t kWidth = R::kWidth;
    static constexpr bool kMaskedLoads = true;
    static constexpr std::size_t kRegisters = sizeof(void*) == 8 ? 32 : 8;
    using Mask = typename R::Mask;
    // How a filter's compares are kept and combined. With 32 vector registers
    // (a 64-bit build): as differences, a lane zero where the window agrees,
    // combined with vector or/min and turned into a mask once per test. A
    // compare into a mask register and the mask logic that follows run on
    // fewer ports than the vector instructions, which then run beside them.
    // With 8 (a 32-bit
    // build), the accumulators would crowd out the needles, and compares
    // into the mask registers leave the vector registers to them: there the
    // vector form was a third slower with 64-byte needles.
    static constexpr bool kLanesInVectors = sizeof(void*) == 8;
    using Lanes = typename LanesOf<R, kLanesInVectors>::Type;
    using Narrower = Avx2;
    // What scans a region streamed from memory (streamingRegionBytes): the
    // same masks on half-width vectors, whose loads cross a cache line at
    // half as many offsets.
    using Streaming = std::conditional_t<std::is_same_v<R, Zmm>, Avx512Bw<Ymm>, void>;
#if defined(__x86_64__)
    using BitPlanes = std::conditional_t<std::is_same_v<R, Zmm>,
                                         std::conditional_t<Vbmi2, ZmmFunnelShiftPlanes, ZmmBitPlanes>, Avx2BitPlanes>;
    using GroupLookups = std::conditional_t<std::is_same_v<R, Zmm> && Vbmi2, ZmmGroupLookups, NoGroupLookups>;
#else
    using BitPlanes = NoBitPlanes;
    using GroupLookups = NoGroupLookups;
#endif
    // Where a 64-lane mask does not fit a general register (a 32-bit build),
    // a region of fewer than 32 windows is filtered on 32 lanes: a short
    // region's few steps are all mask arithmetic, and on 64 lanes each step
    // takes its mask apart and puts it together again (on 32-bit Windows,
    // most of a 16-byte region's search).
    using ShortRegions = std::conditional_t<(sizeof(Mask) > sizeof(void*)), Avx512Bw<Ymm>, Avx512Bw<R, Vbmi2>>;
    struct Needle {
        Vector value;
        Vector caseBit;
    };

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) {
        return {R::broadcast(value), R::broadcast(caseBit)};
    }
    template <bool IgnoreCase>
    static Lanes equal(const std::uint8_t* at, const Needle& needle) {
        if constexpr (kLanesInVectors) {
            if constexpr (IgnoreCase) return R::orThenXor(R::load(at), needle.caseBit, needle.value);
            else return R::bitXor(R::load(at), needle.value);
        } else {
            Vector bytes = R::load(at);
            if constexpr (IgnoreCase) bytes = R::bitOr(bytes, needle.caseBit);
            return R::equal(bytes, needle.value);
        }
    }
    template <bool IgnoreCase>
    static Mask equalWithin(const std::uint8_t* at, const Needle& needle, Mask live) {
        Vector bytes = R::loadWithin(live, at);
        if constexpr (IgnoreCase) bytes = R::bitOr(bytes, needle.caseBit);
        return R::equalWithin(live, bytes, needle.value);
    }
    static Vector foldCase(Vector bytes) {
        const Mask lower = R::below(R::subtract(bytes, R::broadcast('a')), R::broadcast(26));
        return R::subtractWhere(lower, bytes, R::broadcast(0x20));
    }
    template <bool IgnoreCase>
    static Mask differ(const std::uint8_t* text, const std::uint8_t* bytes) {
        Vector t = R::load(text);
        if constexpr (IgnoreCase) t = foldCase(t);
        return R::differ(t, R::load(bytes));
    }
    template <bool IgnoreCase>
    static Mask differWithin(const std::uint8_t* text, const std::uint8_t* bytes, Mask live) {
        Vector t = R::loadWithin(live, text);
        if constexpr (IgnoreCase) t = foldCase(t);
        return R::differWithin(live, t, R::loadWithin(live, bytes));
    }
    static Lanes both(Lanes a, Lanes b) {
        if constexpr (kLanesInVectors) return R::bitOr(a, b);
        else return a & b;
    }
    // A 32-bit build's general registers hold half of a 64-lane mask: its
    // masks are combined and tested with mask-register instructions so as not
    // to take them apart.
    static Lanes either(Lanes a, Lanes b) {
        if constexpr (kLanesInVectors) return R::minimum(a, b);
        else if constexpr (sizeof(Mask) <= sizeof(void*)) return a | b;
        else return R::maskOr(a, b);
    }
    static bool none(Lanes a, Lanes b) {
        if constexpr (kLanesInVectors) return R::zeroLanes(R::minimum(a, b)) == 0;
        else if constexpr (sizeof(Mask) <= sizeof(void*)) return (a | b) == 0;
        else return R::maskNone(a, b);
    }
    static Mask bits(Lanes lanes) {
        if constexpr (kLanesInVectors) return R::zeroLanes(lanes);
        else return lanes;
    }
    static Mask keepFrom(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= kWidth ? 0 : ~Mask{0} << k;
    }
    static Mask keepBelow(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= kWidth ? ~Mask{0} : (Mask{1} << k) - 1;
    }
    static std::size_t lowest(Mask mask) {
        if constexpr (sizeof(Mask) == 8) return static_cast<std::size_t>(__builtin_ctzll(mask));
        else return static_cast<std::size_t>(__builtin_ctz(mask));
    }
    static std::size_t highest(Mask mask) { return highestBit(mask); }

    using Entries = Vector;
    static constexpr std::size_t kEntriesPerStore = kWidth / sizeof(std::uint32_t);
    static Entries entries(std::uint32_t value) { return R::broadcast32(value); }
    static void store(std::uint32_t* at, Entries entries) { R::store(at, entries); }
};

using Avx512 = Avx512Bw<Zmm>;
using Avx512Ymm = Avx512Bw<Ymm>;
using Avx512Vbmi2 = Avx512Bw<Zmm, true>;

}  // namespace
}  // namespace seekra::x86
