// SPDX-License-Identifier: MIT
// What one kind of comparison reads of a compiled pattern. An exact scan reads
// the unchanged copy and its table and compares text bytes as they are; a
// case-insensitive scan reads the folded copy and its table and folds each
// text byte it compares. Choosing this at compile time keeps one scan loop per
// direction with no per-byte branch on the kind.
//
// Internal linkage on purpose: the vector paths, built for wider instruction
// sets, use it too, and no copy of theirs may serve code that runs anywhere.
#pragma once

#include <cstdint>

#include "find_pattern.h"
#include "fold_case.h"

namespace seekra {
namespace {

// The copy of the pattern a scan of this kind compares.
template <bool IgnoreCase>
const std::uint8_t* bytesOf(const FindPattern& record) noexcept {
    return IgnoreCase ? record.upperPattern : record.pattern;
}

template <bool IgnoreCase>
struct ScanView {
    ScanView(const FindPattern& record, const std::uint32_t (&exactSkip)[256],
             const std::uint32_t (&foldedSkip)[256]) noexcept
        : bytes(bytesOf<IgnoreCase>(record)),
          skip(IgnoreCase ? foldedSkip : exactSkip) {}

    static std::uint8_t fold(std::uint8_t byte) noexcept {
        if constexpr (IgnoreCase) {
            return foldCase(byte);
        } else {
            return byte;
        }
    }

    const std::uint8_t* bytes;
    const std::uint32_t* skip;
};

}  // namespace
}  // namespace seekra
