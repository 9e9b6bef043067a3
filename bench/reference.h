// The naive search that every expected result is computed or checked with:
// slow, obvious, and independent of every engine under measurement.
#pragma once

#include <cstddef>
#include <string_view>

#include "case.h"

namespace bench {

// Offset of the first (forwards) or last (backwards) match, or kNoMatch. An
// empty needle matches nothing, as in seekra.
std::ptrdiff_t referenceFind(std::string_view haystack, std::string_view needle, Direction direction, Fold fold);

// Non-overlapping exact matches, counted forwards.
std::size_t referenceCount(std::string_view haystack, std::string_view needle);

}  // namespace bench
