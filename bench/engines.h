// SPDX-License-Identifier: MIT
// The engines under measurement, as one table: a name, the cases it can
// answer, and how to prepare it for a case. Preparing (compiling a handle, a
// searcher, a database) is never timed; the prepared search is.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "case.h"

namespace bench {

// One timed call of the case's task over its whole haystack: the match's
// offset from the haystack's start or kNoMatch, or the number of matches.
using Search = std::function<std::ptrdiff_t()>;

struct Engine {
    std::string_view name;    // column heading and last part of the benchmark's name
    std::string_view legend;  // one line for the table's key
    bool (*fits)(const Case&);
    Search (*prepare)(const Case&);  // throws std::runtime_error when it cannot
};

std::span<const Engine> engines();
// Whether the engine of that name is part of this build.
bool engineBuilt(std::string_view name);

// The reference ceiling: memchr for a byte the haystack lacks, so that it
// reads every byte. A haystack holding all 256 values has no such byte;
// memchr then scans a buffer of the same size instead.
Search prepareMemchrCeiling(const HaystackPtr& haystack);

}  // namespace bench
