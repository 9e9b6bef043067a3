// SPDX-License-Identifier: MIT
#include "reference_check.h"

#include "reference.h"

namespace seekra::test {

::testing::AssertionResult answersAsTheReference(const EntryPoint& entry, const std::string& pattern,
                                                 const std::string& region, const std::uint8_t* first,
                                                 std::size_t chunkLimit) {
    // Past this, a failure names the pattern by its length: a long one
    // printed whole would bury the answers.
    constexpr std::size_t kPrintedPattern = 80;
    // The entry reads from first while the reference reads region, so a caller's copy must hold
    // the same bytes.
    if (first == nullptr) first = reinterpret_cast<const std::uint8_t*>(region.data());
    const auto count = static_cast<std::uint32_t>(region.size());
    for (Kind kind : kAllKinds) {
        // Kinds the entry cannot run are passed over; if it accepts none, the result is success.
        if (!entry.accepts(kind, pattern, chunkLimit)) continue;
        // Turns the raw pointer into an offset, so that both answers compare as optionals: two
        // empty ones agree, but an empty one differs from offset 0.
        const auto got =
            offsetInRegion(entry.search(kind, pattern, first, count, chunkLimit), first, count, pattern.size());
        const auto expected = referenceSearch(kind, pattern, region);
        if (got == expected) continue;
        auto failure = ::testing::AssertionFailure() << nameOf(kind) << " ";
        if (pattern.size() <= kPrintedPattern) {
            failure << ::testing::PrintToString(pattern);
        } else {
            failure << "a pattern of " << pattern.size() << " bytes";
        }
        // Returns at the first kind that disagrees, so later kinds go untried.
        return failure << " in a region of " << count << ": " << ::testing::PrintToString(got) << " rather than "
                       << ::testing::PrintToString(expected);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace seekra::test
