// SPDX-License-Identifier: MIT
// The shared case table through every entry point, with the region placed in
// memory between the case's outside bytes, shifted by in-region padding, and
// flush against inaccessible pages.
#include <gtest/gtest.h>
#include <seekra.h>

#include "cases.h"
#include "entry_points.h"
#include "padded_region.h"
#include "reference.h"

namespace seekra::test {
namespace {

// Calls no search entry point itself: it holds the reference search to the table's expected
// results. Other tests take their expected values from that reference, so a failure here puts the
// table or the reference in doubt before any library result.
TEST(CaseTable, AgreesWithTheReference) {
    for (const Case& c : sharedCases()) {
        for (Kind kind : kAllKinds) {
            EXPECT_EQ(referenceSearch(kind, c.pattern, c.region), expectedFor(c, kind))
                << nameOf(kind) << " '" << c.pattern << "' in '" << c.region << "'";
        }
    }
}

// The parameter is one registered entry point, so each gets a test of its own and a failure names
// it.
class CaseTableThrough : public ::testing::TestWithParam<EntryPoint> {};

TEST_P(CaseTableThrough, EveryCaseAtEveryPadding) {
    const EntryPoint& entry = GetParam();
    for (const Case& c : sharedCases()) {
        // The first list pads one side of the case and the second the other, and every pairing is
        // tried. The odd sizes keep the text from starting only at aligned addresses.
        forEachPadding(c, {0, 1, 7, 33}, {0, 1, 5}, [&](const PaddedRegion& region) {
            for (Kind kind : kAllKinds) {
                // A form may be unable to express a search, such as a terminated pattern that has
                // a zero byte inside it. Those combinations are skipped and don't count as
                // failures.
                if (!entry.accepts(kind, c.pattern)) continue;
                // The expectation comes from the padded region and not from the case, because
                // padding in front of the text moves the offset of a match.
                EXPECT_EQ(offsetInRegion(entry.search(kind, c.pattern, region.first, region.count), region.first,
                                         region.count, c.pattern.size()),
                          region.expected(kind))
                    << nameOf(kind) << " " << region;
            }
        });
    }
}

// The second argument labels each instance with the entry's name in place of an index. GoogleTest
// needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllEntryPoints, CaseTableThrough, ::testing::ValuesIn(entryPoints(Layer::Library)),
                         [](const auto& info) { return info.param.name; });

// The region holds a, zero, c but never a, zero, b. A search that used the pattern's bytes beyond
// its zero would therefore find nothing, while the single byte matches at offset 3.
TEST(TerminatedForms, StopThePatternAtItsFirstZeroByte) {
    const char pattern[] = "a\0b";  // searched as the single byte 'a'
    const char region[] = "xyza\0c";
    // sizeof counts the literal's own terminator, so 7 - 1 gives 6 bytes with the embedded zero
    // among them; strlen would stop at 4.
    const auto count = static_cast<std::uint32_t>(sizeof region - 1);
    // Backward searches take the address of the region's last byte, here region + 5, not one past
    // it.
    const char* last = region + count - 1;
    EXPECT_EQ(Find3(pattern, region, count), region + 3);
    EXPECT_EQ(FindIC3(pattern, region, count), region + 3);
    EXPECT_EQ(FindBackward3(pattern, last, count), region + 3);
    EXPECT_EQ(FindBackwardIC3(pattern, last, count), region + 3);
}

// A null handle behaves as one that matches nothing, so a caller may search with and free the
// result of a failed creation without checking it.
TEST(Handles, NullHandleIsAcceptedEverywhere) {
    const char region[] = "abc";
    FreeFindHandle(nullptr);
    EXPECT_EQ(Find(nullptr, region, 3), nullptr);
    EXPECT_EQ(FindIC(nullptr, region, 3), nullptr);
    EXPECT_EQ(FindBackward(nullptr, region + 2, 3), nullptr);
    EXPECT_EQ(FindBackwardIC(nullptr, region + 2, 3), nullptr);
}

// The pattern occurs at offsets 0 and 3, so each direction has its own answer. Three rounds show
// that a search leaves no position behind in the handle: a forward search that resumed would give
// region + 3 the second time.
TEST(Handles, OneHandleServesRepeatedSearchesInAnyMix) {
    const char region[] = "abcabc";
    const FindHandle handle = CreateFindHandle("abc", 3);
    ASSERT_NE(handle, nullptr);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Find(handle, region, 6), region);
        EXPECT_EQ(FindBackward(handle, region + 5, 6), region + 3);
        EXPECT_EQ(FindIC(handle, region, 6), region);
        EXPECT_EQ(FindBackwardIC(handle, region + 5, 6), region + 3);
    }
    FreeFindHandle(handle);
}

// The handle must not be null, since null from creation means failure. An empty pattern matches
// nowhere, unlike in std::string::find, which reports it at offset 0.
TEST(Handles, EmptyPatternGivesALiveHandleThatFindsNothing) {
    const char region[] = "abc";
    const FindHandle handle = CreateFindHandle("", 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(Find(handle, region, 3), nullptr);
    EXPECT_EQ(FindBackwardIC(handle, region + 2, 3), nullptr);
    FreeFindHandle(handle);
}

}  // namespace
}  // namespace seekra::test

namespace seekra::test {
namespace {

// Null where bytes are expected: nothing is read, nothing is found.
TEST(BadInput, NullPointersGiveNull) {
    const char region[] = "abc";
    EXPECT_EQ(Find2(nullptr, 3, region, 3), nullptr);
    EXPECT_EQ(FindIC2(nullptr, 1, region, 3), nullptr);
    EXPECT_EQ(FindBackward2(nullptr, 3, region + 2, 3), nullptr);
    EXPECT_EQ(FindBackwardIC2(nullptr, 1, region + 2, 3), nullptr);
    EXPECT_EQ(Find3(nullptr, region, 3), nullptr);
    EXPECT_EQ(FindIC3(nullptr, region, 3), nullptr);
    EXPECT_EQ(FindBackward3(nullptr, region + 2, 3), nullptr);
    EXPECT_EQ(FindBackwardIC3(nullptr, region + 2, 3), nullptr);
    EXPECT_EQ(CreateFindHandle(nullptr, 3), nullptr);

    // Here the pattern is good and only the region is null. The count stays at 3, so it is the
    // pointer and not an empty length that has to stop the search.
    EXPECT_EQ(Find2("a", 1, nullptr, 3), nullptr);
    EXPECT_EQ(FindIC2("a", 1, nullptr, 3), nullptr);
    EXPECT_EQ(FindBackward2("a", 1, nullptr, 3), nullptr);
    EXPECT_EQ(FindBackwardIC2("a", 1, nullptr, 3), nullptr);
    EXPECT_EQ(Find3("a", nullptr, 3), nullptr);
    EXPECT_EQ(FindBackwardIC3("a", nullptr, 3), nullptr);

    const FindHandle handle = CreateFindHandle("a", 1);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(Find(handle, nullptr, 3), nullptr);
    EXPECT_EQ(FindIC(handle, nullptr, 3), nullptr);
    EXPECT_EQ(FindBackward(handle, nullptr, 3), nullptr);
    EXPECT_EQ(FindBackwardIC(handle, nullptr, 3), nullptr);
    FreeFindHandle(handle);

    // An empty pattern needs no bytes: a null one still gives a live handle.
    const FindHandle empty = CreateFindHandle(nullptr, 0);
    // EXPECT is enough where the other handle tests use ASSERT, because the two calls below accept
    // a null handle too.
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(Find(empty, region, 3), nullptr);
    FreeFindHandle(empty);
}

}  // namespace
}  // namespace seekra::test
