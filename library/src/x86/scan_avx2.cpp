// The AVX2 scan path: 32 windows a block. Built with -mavx2 and reached only
// when the CPU reports AVX2.
#include <immintrin.h>

#include "vector_scan.h"

namespace seekra {
namespace x86 {
namespace {

struct Avx2 {
    static constexpr std::size_t kWidth = 32;
    using Mask = std::uint32_t;
    struct Needle {
        __m256i value;
        __m256i caseBit;
    };

    static const ScanPath& narrower() { return kSse2ScanPath; }

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) {
        return {_mm256_set1_epi8(static_cast<char>(value)), _mm256_set1_epi8(static_cast<char>(caseBit))};
    }
    // Lanes of 0xFF where the bytes at `at` equal the needle.
    template <bool IgnoreCase>
    static __m256i equal(const std::uint8_t* at, const Needle& needle) {
        __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        if constexpr (IgnoreCase) bytes = _mm256_or_si256(bytes, needle.caseBit);
        return _mm256_cmpeq_epi8(bytes, needle.value);
    }
    static __m256i both(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
    static __m256i either(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }
    static bool none(__m256i a, __m256i b) {
        const __m256i either = _mm256_or_si256(a, b);
        return _mm256_testz_si256(either, either) != 0;
    }
    static Mask bits(__m256i lanes) { return static_cast<Mask>(_mm256_movemask_epi8(lanes)); }
    // Skip-table entries, for filling a new record.
    using Entries = __m256i;
    static Entries entries(std::uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static void store(std::uint32_t* at, Entries entries) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), entries); }
    static Mask keepFrom(std::size_t k) { return ~Mask{0} << k; }
    static Mask keepBelow(std::size_t k) { return k >= 32 ? ~Mask{0} : (Mask{1} << k) - 1; }
    static std::size_t lowest(Mask mask) { return static_cast<std::size_t>(__builtin_ctz(mask)); }
    static std::size_t highest(Mask mask) { return static_cast<std::size_t>(31 - __builtin_clz(mask)); }
};

}  // namespace
}  // namespace x86

const ScanPath kAvx2ScanPath = x86::vectorScanPath<x86::Avx2>("avx2");

}  // namespace seekra
