// SPDX-License-Identifier: MIT
// The 512-bit path's bit-plane scans (vector/bit_plane_scan.h) built with
// AVX-512 VBMI2 as well, in funnel_shift_planes.cpp: its funnel shift
// (VPSHRDVQ) gives each test's pair of shifted mask words in one instruction.
// Only the plane scans differ, so only they are built with VBMI2; the VBMI2
// trait's filter (ZmmFunnelShiftPlanes) hands its planes to these, and only
// a CPU that has VBMI2 runs it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../vector/plane_result.h"

namespace seekra {

class FindPattern;

namespace x86 {

// As vector::bitPlaneScanForward and bitPlaneScanBackward over the 512-bit
// trait: defined for both folds.
template <bool IgnoreCase>
vector::PlaneResult funnelShiftPlanesForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                             std::size_t from, ComparisonBudget budget) noexcept;
template <bool IgnoreCase>
vector::PlaneResult funnelShiftPlanesBackward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                              std::size_t below, ComparisonBudget budget) noexcept;

}  // namespace x86
}  // namespace seekra
