// SPDX-License-Identifier: MIT
// The portable scans: the reference every other path is held to, and the path
// for every target without a vector path. Vector paths also hand them regions
// too short to fill one vector.
#pragma once

#include <cstdint>
#include <cstring>

#include "find_pattern.h"
#include "stage_trace.h"

#if defined(__GLIBC__)
#include <string.h>  // memrchr
#endif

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

// A one-byte exact pattern through the C library's byte search, which is as
// fast as anything portable can be (and glibc's memchr as fast as the vector
// paths). Backwards only where the C library has one; elsewhere the
// portable scan.
#if defined(__GLIBC__)
inline constexpr bool kCLibraryHasFastMemchr = true;
#else
inline constexpr bool kCLibraryHasFastMemchr = false;
#endif

inline const std::uint8_t* cLibraryByteScanForward(const FindPattern& record, const std::uint8_t* text,
                                                   std::uint32_t count) noexcept {
    if (count == 0) return nullptr;  // the region may be a null pointer then
    SEEKRA_TRACE(CLibraryByte, text);
    return static_cast<const std::uint8_t*>(std::memchr(text, record.plan.onlyByte, count));
}

inline const std::uint8_t* cLibraryByteScanBackward(const FindPattern& record, const std::uint8_t* end,
                                                    std::uint32_t count) noexcept {
#if defined(__GLIBC__)
    if (count == 0) return nullptr;
    SEEKRA_TRACE(CLibraryByte, end);
    return static_cast<const std::uint8_t*>(memrchr(end - (count - 1), record.plan.onlyByte, count));
#else
    return portableScanBackward<false>(record, end, count);
#endif
}

}  // namespace seekra
