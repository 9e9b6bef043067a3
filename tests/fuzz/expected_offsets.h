// SPDX-License-Identifier: MIT
// What every search of a fuzz case must return, from the naive reference of
// the tests (reference.h): for the pattern as given, and for the bytes before
// its first zero, which the terminated forms search for. Built without the
// fuzzer's coverage instrumentation (CMakeLists.txt): the reference tries
// every window of regions of up to a quarter of a megabyte, and its compares,
// which tell the fuzzer nothing about the library, took most of the time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "reference.h"

namespace seekra::fuzz {

std::string_view upToZero(std::string_view bytes);

struct ExpectedOffsets {
    // [terminated][kind]
    std::optional<std::uint32_t> offsets[2][4];

    std::optional<std::uint32_t> of(test::Kind kind, bool terminated) const {
        return offsets[terminated ? 1 : 0][static_cast<int>(kind)];
    }
};

ExpectedOffsets expectedOffsets(std::string_view pattern, std::string_view region);

}  // namespace seekra::fuzz
