// SPDX-License-Identifier: MIT
// Every way a caller (or the library itself) can run a search, behind one
// signature, so that each test can hold all of them to the same expectations.
// One registry serves both suites: it lists the C interface and the library's
// own scans, and the C++ suite registers the entries of the C++ layer, built
// at each standard that suite is compiled at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reference.h"

namespace seekra::test {

// Which suite holds an entry to its tests.
enum class Layer { Library, Cpp };

// The most bytes one call of the C interface is given. Every entry runs at
// this chunk limit; those built on the C++ layer's chunked search also run at
// smaller ones, so that short regions cross chunk boundaries.
inline constexpr std::size_t kFullChunk = UINT32_MAX;

// How often the "_reviewed" entries, and the fuzzer's pass of the same kind,
// have a widened filter ask whether it still needs its width (every
// kFilterReviewBlocks blocks in the library): often enough for short inputs,
// and still more blocks than the filter needs to widen in (eight failed fours
// of the short patterns' scan, 32 blocks).
inline constexpr std::uint32_t kOftenReviewedBlocks = 40;

struct EntryPoint {
    // Searches region[0 .. count-1] (given by its first byte whatever the
    // direction), calling the C interface with at most chunkLimit bytes at a
    // time, and returns the raw result pointer.
    using Search = const void* (*)(Kind kind, std::string_view pattern, const std::uint8_t* first,
                                   std::uint32_t count, std::size_t chunkLimit);

    std::string name;
    Layer layer;
    Search run;
    bool takesTerminatedPattern = false;  // stops the pattern at its first zero byte
    bool forwardOnly = false;             // std::search has no backward form
    bool takesChunkLimit = false;         // else it runs at kFullChunk only

    const void* search(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                       std::size_t chunkLimit = kFullChunk) const {
        return run(kind, pattern, first, count, chunkLimit);
    }

    // Whether this entry point can run this kind of search for pattern as
    // given, at this chunk limit.
    bool accepts(Kind kind, std::string_view pattern, std::size_t chunkLimit = kFullChunk) const {
        return !(forwardOnly && isBackward(kind)) &&
               !(takesTerminatedPattern && pattern.find('\0') != std::string_view::npos) &&
               (takesChunkLimit || chunkLimit == kFullChunk);
    }
};

// The registered entries of one layer, in the order they were listed.
std::vector<EntryPoint> entryPoints(Layer layer);
// The entry of that name; a test failure when there is none.
const EntryPoint& entryPointNamed(std::string_view name);

// Adds entries to the registry. Made only as a namespace-scope object, so
// that every registration is done before the first test asks for the list.
struct RegisterEntryPoints {
    explicit RegisterEntryPoints(std::vector<EntryPoint> entries);
};

// Names parameterized tests by their entry point, not by their bytes.
inline void PrintTo(const EntryPoint& entry, std::ostream* out) { *out << entry.name; }

// The offset of result inside region[0 .. count-1], or none for null. A result
// outside the region, or one whose match would run past its end, is a test
// failure.
std::optional<std::uint32_t> offsetInRegion(const void* result, const std::uint8_t* first,
                                            std::uint32_t count, std::size_t patternLength);

// The result pointer of a search that found offset in a region starting at
// first, or null; computed without pointer arithmetic, so that an offset
// outside the region reaches offsetInRegion intact.
const void* resultAt(const std::uint8_t* first, std::optional<std::size_t> offset);

}  // namespace seekra::test
