// The SSE2 scan path: 16 windows a block. SSE2 is part of every x86-64 CPU,
// so this path needs no check and no flags of its own.
#include <emmintrin.h>

#include "vector_scan.h"

namespace seekra {
namespace x86 {
namespace {

struct Sse2 {
    static constexpr std::size_t kWidth = 16;
    using Mask = std::uint32_t;
    struct Needle {
        __m128i value;
        __m128i caseBit;
    };

    static const ScanPath& narrower() { return kPortableScanPath; }

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) {
        return {_mm_set1_epi8(static_cast<char>(value)), _mm_set1_epi8(static_cast<char>(caseBit))};
    }
    // Lanes of 0xFF where the bytes at `at` equal the needle.
    template <bool IgnoreCase>
    static __m128i equal(const std::uint8_t* at, const Needle& needle) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        if constexpr (IgnoreCase) bytes = _mm_or_si128(bytes, needle.caseBit);
        return _mm_cmpeq_epi8(bytes, needle.value);
    }
    static __m128i both(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
    static __m128i either(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
    static bool none(__m128i a, __m128i b) {
        return _mm_movemask_epi8(_mm_or_si128(a, b)) == 0;  // SSE2 has no ptest
    }
    static Mask bits(__m128i lanes) { return static_cast<Mask>(_mm_movemask_epi8(lanes)); }
    // Skip-table entries, for filling a new record.
    using Entries = __m128i;
    static Entries entries(std::uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }
    static void store(std::uint32_t* at, Entries entries) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), entries); }
    static Mask keepFrom(std::size_t k) { return ~Mask{0} << k; }
    static Mask keepBelow(std::size_t k) { return (Mask{1} << k) - 1; }  // k <= 16 < 32
    static std::size_t lowest(Mask mask) { return static_cast<std::size_t>(__builtin_ctz(mask)); }
    static std::size_t highest(Mask mask) { return static_cast<std::size_t>(31 - __builtin_clz(mask)); }
};

}  // namespace
}  // namespace x86

const ScanPath kSse2ScanPath = x86::vectorScanPath<x86::Sse2>("sse2");

}  // namespace seekra
