// SPDX-License-Identifier: MIT
#include "cpu_features.h"

#include <cpuid.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace seekra::x86 {

namespace {

struct Registers {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

Registers cpuid(unsigned leaf, unsigned subleaf) noexcept {
    Registers r;
    if (!__get_cpuid_count(leaf, subleaf, &r.eax, &r.ebx, &r.ecx, &r.edx)) return {};
    return r;
}

// XGETBV by its encoding, so that this file needs no -mxsave and runs on any
// CPU: it is executed only once CPUID has reported OSXSAVE.
std::uint64_t extendedControlRegister0() noexcept {
    unsigned low = 0, high = 0;
    __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0));
    return (std::uint64_t{high} << 32) | low;
}

constexpr unsigned bit(unsigned n) { return 1u << n; }

struct Features {
    bool sse2 = false;
    bool avx2 = false;
    bool avx512bw = false;
    bool avx512vbmi2 = false;
};

Features readFeatures() noexcept {
    Features f;
    const Registers basic = cpuid(1, 0);
    f.sse2 = (basic.edx & bit(26)) != 0;
    const bool osSavesState = (basic.ecx & bit(27)) != 0;
    if (!f.sse2 || !osSavesState || (basic.ecx & bit(28)) == 0) return f;  // no AVX

    const std::uint64_t saved = extendedControlRegister0();
    constexpr std::uint64_t kXmmYmm = 0x6;         // SSE and AVX state
    constexpr std::uint64_t kOpmaskZmm = 0xE0;     // opmask, upper ZMM0-15, ZMM16-31
    const Registers extended = cpuid(7, 0);
    f.avx2 = (saved & kXmmYmm) == kXmmYmm && (extended.ebx & bit(5)) != 0;
    const unsigned avx512 = bit(16) | bit(30) | bit(31);  // F, BW, VL
    f.avx512bw = f.avx2 && (saved & kOpmaskZmm) == kOpmaskZmm && (extended.ebx & avx512) == avx512;
    // VBMI2 with the VBMI, BITALG and DQ that its path's builds use too.
    const unsigned vbmi2 = bit(1) | bit(6) | bit(12);  // VBMI, VBMI2, BITALG
    f.avx512vbmi2 = f.avx512bw && (extended.ecx & vbmi2) == vbmi2 && (extended.ebx & bit(17)) != 0;
    return f;
}

// The largest cache that a leaf of deterministic cache parameters describes
// (Intel's leaf 4, AMD's 0x8000001D, which share their layout): one subleaf
// a cache, until one of type 0.
std::size_t largestCacheIn(unsigned leaf) noexcept {
    std::size_t largest = 0;
    for (unsigned subleaf = 0; subleaf < 16; ++subleaf) {
        const Registers r = cpuid(leaf, subleaf);
        const unsigned type = r.eax & 0x1F;
        if (type == 0) break;
        if (type == 2) continue;  // instructions only
        const std::size_t ways = ((r.ebx >> 22) & 0x3FF) + 1;
        const std::size_t partitions = ((r.ebx >> 12) & 0x3FF) + 1;
        const std::size_t lineBytes = (r.ebx & 0xFFF) + 1;
        const std::size_t sets = std::size_t{r.ecx} + 1;
        const std::size_t bytes = ways * partitions * lineBytes * sets;
        if (bytes > largest) largest = bytes;
    }
    return largest;
}

std::size_t readLastLevelCacheBytes() noexcept {
    constexpr unsigned kAmdCacheLeaf = 0x8000001D;
    const unsigned highestExtended = cpuid(0x80000000, 0).eax;
    const bool amdDescribesCaches =
        highestExtended >= kAmdCacheLeaf && (cpuid(0x80000001, 0).ecx & bit(22)) != 0;  // TopologyExtensions
    if (amdDescribesCaches) return largestCacheIn(kAmdCacheLeaf);
    return cpuid(0, 0).eax >= 4 ? largestCacheIn(4) : 0;
}

}  // namespace

std::size_t lastLevelCacheBytes() noexcept {
    // Read once; SIZE_MAX until then. (An atomic, as in cpuFeatures.)
    static std::atomic<std::size_t> known{SIZE_MAX};
    std::size_t bytes = known.load(std::memory_order_relaxed);
    if (bytes == SIZE_MAX) {
        bytes = readLastLevelCacheBytes();
        known.store(bytes, std::memory_order_relaxed);
    }
    return bytes;
}

CpuFeatures cpuFeatures() noexcept {
    // Read once: the top bit says the others are known. An atomic rather
    // than a guarded static, which would need the C++ runtime.
    constexpr CpuFeatures kKnown = CpuFeatures{1} << 31;
    static std::atomic<CpuFeatures> known{0};
    CpuFeatures bits = known.load(std::memory_order_relaxed);
    if (bits == 0) {
        const Features f = readFeatures();
        bits = kKnown | (f.sse2 ? cpu::kSse2 : 0) | (f.avx2 ? cpu::kAvx2 : 0) | (f.avx512bw ? cpu::kAvx512Bw : 0) |
               (f.avx512vbmi2 ? cpu::kAvx512Vbmi2 : 0);
        known.store(bits, std::memory_order_relaxed);
    }
    return bits & ~kKnown;
}

}  // namespace seekra::x86
