// SPDX-License-Identifier: MIT
// Built with the AVX-512 flags and VBMI2 (funnel_shift_planes.h); reached
// only on a CPU that has it.
#include "funnel_shift_planes.h"

#include "avx512_trait.h"

#include "../vector/bit_plane_scan.h"

namespace seekra::x86 {

#if defined(__x86_64__)
template <bool IgnoreCase>
vector::PlaneResult funnelShiftPlanesForward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                             std::size_t from, ComparisonBudget budget) noexcept {
    return vector::bitPlaneScanForward<Avx512, IgnoreCase>(record, text, n, from, budget);
}

template <bool IgnoreCase>
vector::PlaneResult funnelShiftPlanesBackward(const FindPattern& record, const std::uint8_t* text, std::size_t n,
                                              std::size_t below, ComparisonBudget budget) noexcept {
    return vector::bitPlaneScanBackward<Avx512, IgnoreCase>(record, text, n, below, budget);
}

template vector::PlaneResult funnelShiftPlanesForward<false>(const FindPattern&, const std::uint8_t*, std::size_t,
                                                             std::size_t, ComparisonBudget) noexcept;
template vector::PlaneResult funnelShiftPlanesForward<true>(const FindPattern&, const std::uint8_t*, std::size_t,
                                                            std::size_t, ComparisonBudget) noexcept;
template vector::PlaneResult funnelShiftPlanesBackward<false>(const FindPattern&, const std::uint8_t*, std::size_t,
                                                              std::size_t, ComparisonBudget) noexcept;
template vector::PlaneResult funnelShiftPlanesBackward<true>(const FindPattern&, const std::uint8_t*, std::size_t,
                                                             std::size_t, ComparisonBudget) noexcept;
#endif

}  // namespace seekra::x86
