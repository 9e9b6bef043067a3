// SPDX-License-Identifier: MIT
// The instruction-set extensions a scan path's builds use beyond what every
// CPU of the target has, one bit each, so that a path's needs and a CPU's
// support are compared as sets.
#pragma once

#include <cstdint>

namespace seekra {

using CpuFeatures = std::uint32_t;

namespace cpu {
inline constexpr CpuFeatures kSse2 = 1u << 0;
inline constexpr CpuFeatures kAvx2 = 1u << 1;
// F, BW and VL.
inline constexpr CpuFeatures kAvx512Bw = 1u << 2;
// VBMI2 with VBMI, BITALG and DQ, which every CPU with VBMI2 has as well.
inline constexpr CpuFeatures kAvx512Vbmi2 = 1u << 3;
}  // namespace cpu

constexpr bool includesAll(CpuFeatures have, CpuFeatures need) { return (have & need) == need; }

}  // namespace seekra
