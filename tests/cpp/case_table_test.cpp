// SPDX-License-Identifier: MIT
// The shared case table through every C++ entry point, at every chunk size,
// with the text placed between the case's outside bytes and shifted by
// padding inside it.
#include <gtest/gtest.h>

#include <string>

#include "cases.h"
#include "cpp_entries.h"

namespace seekra::test {
namespace {

class CppCaseTable : public ::testing::TestWithParam<CppEntry> {};

TEST_P(CppCaseTable, EveryCaseAtEveryChunkSizeAndPadding) {
    const CppEntry& entry = GetParam();
    constexpr char kPad = '\x7F';  // in no pattern of the table, in any case
    for (const std::size_t chunkSize : kChunkSizes) {
        for (const Case& c : sharedCases()) {
            for (const std::size_t padBefore : {0, 1, 5}) {
                for (const std::size_t padAfter : {0, 3}) {
                    const std::string text = std::string(padBefore, kPad) + c.region + std::string(padAfter, kPad);
                    const std::string memory = c.before + text + c.after;
                    const byte_view view(memory.data() + c.before.size(), text.size());
                    for (const Kind kind : kAllKinds) {
                        if (!entry.accepts(kind, c.pattern, chunkSize)) continue;
                        const int expected = expectedFor(c, kind);
                        const auto want =
                            expected == kNone ? std::nullopt : std::optional<std::size_t>(expected + padBefore);
                        EXPECT_EQ(entry.search(kind, c.pattern, view, chunkSize), want)
                            << nameOf(kind) << " '" << c.pattern << "' in '" << c.region << "', padded " << padBefore
                            << "/" << padAfter << ", chunks of " << chunkSize;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntries, CppCaseTable, ::testing::ValuesIn(cppEntries()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace seekra::test
