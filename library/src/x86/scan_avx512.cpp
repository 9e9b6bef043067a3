// The AVX-512BW scan path: 64 windows a block, compared straight into mask
// registers. Built with AVX-512 flags and reached only when the CPU and the
// operating system support AVX-512BW.
#include <immintrin.h>

#include "vector_scan.h"

namespace seekra {
namespace x86 {
namespace {

struct Avx512 {
    static constexpr std::size_t kWidth = 64;
    using Mask = std::uint64_t;
    struct Needle {
        __m512i value;
        __m512i caseBit;
    };

    // Every CPU with AVX-512BW has AVX2.
    static const ScanPath& narrower() { return kAvx2ScanPath; }

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) {
        return {_mm512_set1_epi8(static_cast<char>(value)), _mm512_set1_epi8(static_cast<char>(caseBit))};
    }
    // Compares land in mask registers: a lane is a bit from the start.
    template <bool IgnoreCase>
    static Mask equal(const std::uint8_t* at, const Needle& needle) {
        __m512i bytes = _mm512_loadu_si512(at);
        if constexpr (IgnoreCase) bytes = _mm512_or_si512(bytes, needle.caseBit);
        return _mm512_cmpeq_epi8_mask(bytes, needle.value);
    }
    static Mask both(Mask a, Mask b) { return a & b; }
    static Mask either(Mask a, Mask b) { return a | b; }
    static bool none(Mask a, Mask b) { return (a | b) == 0; }
    static Mask bits(Mask lanes) { return lanes; }
    // Skip-table entries, for filling a new record.
    using Entries = __m512i;
    static Entries entries(std::uint32_t value) { return _mm512_set1_epi32(static_cast<int>(value)); }
    static void store(std::uint32_t* at, Entries entries) { _mm512_storeu_si512(at, entries); }
    static Mask keepFrom(std::size_t k) { return ~Mask{0} << k; }
    static Mask keepBelow(std::size_t k) { return k >= 64 ? ~Mask{0} : (Mask{1} << k) - 1; }
    static std::size_t lowest(Mask mask) { return static_cast<std::size_t>(__builtin_ctzll(mask)); }
    static std::size_t highest(Mask mask) { return static_cast<std::size_t>(63 - __builtin_clzll(mask)); }
};

}  // namespace
}  // namespace x86

const ScanPath kAvx512ScanPath = x86::vectorScanPath<x86::Avx512>("avx512");

}  // namespace seekra
