// SPDX-License-Identifier: MIT
// The one case fold of the library: ASCII a-z onto A-Z, every other byte
// unchanged. It is fixed on purpose, so that no locale or code page of the
// process can change what a case-insensitive search matches.
#pragma once

#include <cstdint>

namespace seekra {

// Internal linkage on purpose: files built for a wider instruction set include
// this too, and their copy must never be the one the linker picks for code
// that runs on any CPU.
static constexpr std::uint8_t foldCase(std::uint8_t byte) noexcept {
    // One unsigned compare and a select, no branch: scans fold every byte they
    // read, and a byte-at-a-time scan waits on the fold before its table load.
    const auto upper = static_cast<std::uint8_t>(byte - 0x20);
    return static_cast<std::uint8_t>(byte - 'a') < 26 ? upper : byte;
}

}  // namespace seekra
