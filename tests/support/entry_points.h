// SPDX-License-Identifier: MIT
// Every way a caller (or the library itself) can run a search, behind one
// signature, so that each test can hold all of them to the same expectations.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reference.h"

namespace seekra::test {

struct EntryPoint {
    std::string name;
    bool takesTerminatedPattern;  // stops the pattern at its first zero byte
    // Searches region[0 .. count-1] (given by its first byte whatever the
    // direction) and returns the raw result pointer.
    const void* (*search)(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count);

    // Whether this entry point can search for pattern as given.
    bool accepts(std::string_view pattern) const {
        return !takesTerminatedPattern || pattern.find('\0') == std::string_view::npos;
    }
};

const std::vector<EntryPoint>& allEntryPoints();

// Names parameterized tests by their entry point, not by their bytes.
inline void PrintTo(const EntryPoint& entry, std::ostream* out) { *out << entry.name; }

// The offset of result inside region[0 .. count-1], or none for null. A result
// outside the region, or one whose match would run past its end, is a test
// failure.
std::optional<std::uint32_t> offsetInRegion(const void* result, const std::uint8_t* first,
                                            std::uint32_t count, std::size_t patternLength);

}  // namespace seekra::test
