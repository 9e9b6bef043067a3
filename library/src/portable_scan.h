// SPDX-License-Identifier: MIT
// The portable scans: the reference every other path is held to, and the path
// for every target without a vector path. Vector paths also hand them regions
// too short to fill one vector.
#pragma once

#include <cstdint>

#include "find_pattern.h"

namespace seekra {

template <bool IgnoreCase>
const std::uint8_t* portableScanForward(const FindPattern& record, const std::uint8_t* text,
                                        std::uint32_t count) noexcept;
template <bool IgnoreCase>
const std::uint8_t* portableScanBackward(const FindPattern& record, const std::uint8_t* end,
                                         std::uint32_t count) noexcept;

extern template const std::uint8_t* portableScanForward<false>(const FindPattern&, const std::uint8_t*,
                                                               std::uint32_t) noexcept;
extern template const std::uint8_t* portableScanForward<true>(const FindPattern&, const std::uint8_t*,
                                                              std::uint32_t) noexcept;
extern template const std::uint8_t* portableScanBackward<false>(const FindPattern&, const std::uint8_t*,
                                                                std::uint32_t) noexcept;
extern template const std::uint8_t* portableScanBackward<true>(const FindPattern&, const std::uint8_t*,
                                                               std::uint32_t) noexcept;

}  // namespace seekra
