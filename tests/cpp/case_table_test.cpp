// SPDX-License-Identifier: MIT
// The shared case table through every C++ entry point, at every chunk size,
// with the text placed between the case's outside bytes, shifted by padding
// inside it, and flush against inaccessible pages.
#include <gtest/gtest.h>

#include "cases.h"
#include "cpp_entries.h"
#include "entry_points.h"
#include "padded_region.h"

namespace seekra::test {
namespace {

class CppCaseTable : public ::testing::TestWithParam<EntryPoint> {};

TEST_P(CppCaseTable, EveryCaseAtEveryChunkSizeAndPadding) {
    const EntryPoint& entry = GetParam();
    for (const std::size_t chunkSize : kChunkSizes) {
        for (const Case& c : sharedCases()) {
            forEachPadding(c, {0, 1, 5}, {0, 3}, [&](const PaddedRegion& region) {
                for (const Kind kind : kAllKinds) {
                    if (!entry.accepts(kind, c.pattern, chunkSize)) continue;
                    EXPECT_EQ(offsetInRegion(entry.search(kind, c.pattern, region.first, region.count, chunkSize),
                                             region.first, region.count, c.pattern.size()),
                              region.expected(kind))
                        << nameOf(kind) << " " << region << ", chunks of " << chunkSize;
                }
            });
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntries, CppCaseTable, ::testing::ValuesIn(entryPoints(Layer::Cpp)),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace seekra::test
