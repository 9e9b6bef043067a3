// SPDX-License-Identifier: MIT
// The answers every engine is held to, computed with the naive reference that
// the library's tests use, so that the tests and the benchmark share one
// definition of a correct answer.
#pragma once

#include <cstddef>
#include <string_view>

#include "case.h"

namespace bench {

// Offset of the first (forwards) or last (backwards) match, or kNoMatch. An
// empty needle matches nothing, as in seekra.
std::ptrdiff_t expectedFind(std::string_view haystack, std::string_view needle, Direction direction, Fold fold);

// Non-overlapping matches, counted in the given direction: each search
// resumes past the last match, so a periodic needle can count differently
// forwards and backwards.
std::size_t expectedCount(std::string_view haystack, std::string_view needle, Direction direction, Fold fold);

// The case's answer for its task.
std::ptrdiff_t expectedAnswer(const Case& c);

}  // namespace bench
