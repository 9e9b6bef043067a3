// SPDX-License-Identifier: MIT
// The NEON vector trait (AArch64): 16 lanes, compares land in vectors of
// 0x00/0xFF bytes. NEON has no movemask; the narrowing shift right by 4 of the
// compare's 16-bit halves keeps the middle byte of each, which is a nibble of
// each lane side by side, so a block's compare becomes one 64-bit Mask with
// four equal bits a lane: lane k owns bits 4k .. 4k+3. lowest and highest
// divide a bit's position by four; keepFrom and keepBelow keep whole nibbles.
// NEON has no masked loads, so short regions go to the portable scans.
#pragma once

#include <arm_neon.h>

#include "../vector/trait_support.h"

namespace seekra::arm64 {
namespace {

struct Neon {
    static constexpr std::size_t kWidth = 16;
    static constexpr bool kMaskedLoads = false;
    static constexpr std::size_t kRegisters = 32;
    using Mask = std::uint64_t;
    using Lanes = uint8x16_t;
    using Narrower = vector::PortableScan;
    struct Needle {
        uint8x16_t value;
        uint8x16_t caseBit;
    };

    static constexpr unsigned kBitsPerLane = 4;

    static Needle needle(std::uint8_t value, std::uint8_t caseBit) { return {vdupq_n_u8(value), vdupq_n_u8(caseBit)}; }
    template <bool IgnoreCase>
    static uint8x16_t equal(const std::uint8_t* at, const Needle& needle) {
        uint8x16_t bytes = vld1q_u8(at);
        if constexpr (IgnoreCase) bytes = vorrq_u8(bytes, needle.caseBit);
        return vceqq_u8(bytes, needle.value);
    }
    // a..z are the bytes less than 26 once 'a' is subtracted (unsigned).
    static uint8x16_t foldCase(uint8x16_t bytes) {
        const uint8x16_t lower = vcltq_u8(vsubq_u8(bytes, vdupq_n_u8('a')), vdupq_n_u8(26));
        return vsubq_u8(bytes, vandq_u8(lower, vdupq_n_u8(0x20)));
    }
    template <bool IgnoreCase>
    static Mask differ(const std::uint8_t* text, const std::uint8_t* bytes) {
        uint8x16_t t = vld1q_u8(text);
        if constexpr (IgnoreCase) t = foldCase(t);
        return ~bits(vceqq_u8(t, vld1q_u8(bytes)));  // 16 lanes fill all 64 bits
    }
    static uint8x16_t both(uint8x16_t a, uint8x16_t b) { return vandq_u8(a, b); }
    static uint8x16_t either(uint8x16_t a, uint8x16_t b) { return vorrq_u8(a, b); }
    static bool none(uint8x16_t a, uint8x16_t b) { return bits(vorrq_u8(a, b)) == 0; }
    static Mask bits(uint8x16_t lanes) {
        const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(lanes), 4);
        return vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
    }
    static Mask keepFrom(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= kWidth ? 0 : ~Mask{0} << (kBitsPerLane * k);
    }
    static Mask keepBelow(std::size_t k) {
        SEEKRA_ASSERT(k <= kWidth);
        return k >= kWidth ? ~Mask{0} : (Mask{1} << (kBitsPerLane * k)) - 1;
    }
    static std::size_t lowest(Mask mask) { return static_cast<std::size_t>(__builtin_ctzll(mask)) / kBitsPerLane; }
    static std::size_t highest(Mask mask) {
        return static_cast<std::size_t>(63 - __builtin_clzll(mask)) / kBitsPerLane;
    }

    using Entries = uint32x4_t;
    static constexpr std::size_t kEntriesPerStore = 4;
    static Entries entries(std::uint32_t value) { return vdupq_n_u32(value); }
    static void store(std::uint32_t* at, Entries entries) { vst1q_u32(at, entries); }
};

}  // namespace
}  // namespace seekra::arm64
