// SPDX-License-Identifier: MIT
// Holding an entry point's answers to the naive reference's: the check that
// the differential, guard-page, adversarial and long-pattern tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "entry_points.h"

namespace seekra::test {

// Whether the entry answers as the reference does for pattern over region, in
// every kind it accepts at chunkLimit. The region's bytes lie at first:
// region.data() unless a caller has placed a copy elsewhere (against a
// fence). The failure names the kind, the pattern (its length, if long), the
// region's length and both answers; callers add where the region lies.
::testing::AssertionResult answersAsTheReference(const EntryPoint& entry, const std::string& pattern,
                                                 const std::string& region, const std::uint8_t* first = nullptr,
                                                 std::size_t chunkLimit = kFullChunk);

}  // namespace seekra::test
