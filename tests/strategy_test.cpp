// SPDX-License-Identifier: MIT
// The search strategy, seen from outside: the decisions it makes for each kind
// of search, and, in the invariant builds, the stages a search runs and the
// windows where each began (stage_trace.h). A heuristic that stops firing, a
// threshold that moves, or a stage that starts one window late after the one
// before it fails a test here, on every path the CPU has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "find_pattern.h"
#include "random_text.h"
#include "reference.h"
#include "scan_path.h"
#include "stage_trace.h"
#include "strategy.h"

namespace seekra::test {
namespace {

using strategy::AfterFirstBlock;
using strategy::CallFacts;
using strategy::HandleTables;
using strategy::Opening;

// ---- The decisions, as pure functions: every build -------------------------

struct OpeningCase {
    CallFacts facts;
    Opening expected;
};

TEST(Strategy, OpensEachSearchWithItsStage) {
    // m, n, block, streams, qgrams, grams, short pattern
    const OpeningCase cases[] = {
        {{1, 1000, 32, false, false, false, false}, Opening::ByteScan},
        {{1, 0, 32, false, false, false, false}, Opening::ByteScan},  // the byte scan tests its own count
        {{0, 1000, 32, false, false, false, false}, Opening::Nothing},
        {{9, 8, 32, false, false, false, false}, Opening::Nothing},
        {{9, 40, 32, false, false, false, false}, Opening::FewBlocks},       // 32 windows: a block
        {{9, 39, 32, false, false, false, false}, Opening::ShortRegion},
        {{9, 40, 16, false, false, false, false}, Opening::FewBlocks},
        {{9, 263, 32, false, false, false, false}, Opening::FewBlocks},      // 255 windows
        {{9, 264, 32, false, false, false, false}, Opening::FirstBlock},     // eight blocks
        {{9, 136, 16, false, false, false, false}, Opening::FirstBlock},
        {{31, 100, 32, false, false, false, false}, Opening::FewBlocks},
        {{32, 100, 32, false, false, false, false}, Opening::FirstBlock},    // candidates too long to verify
        {{5, 100, 32, false, false, false, false}, Opening::FewBlocks},
        {{4, 100, 32, false, false, false, false}, Opening::CoveredBlocks},
        {{9, 1 << 20, 32, true, false, false, false}, Opening::Streaming},
        {{9, 39, 32, true, false, false, false}, Opening::ShortRegion},      // too short to stream
        {{3, 1000, 32, false, false, false, true}, Opening::CoveredBlocks},
        {{3, 1000, 32, false, false, false, false}, Opening::CoveredBlocks}, // from a wider path's short region
        {{4, 1000, 32, false, false, false, false}, Opening::CoveredBlocks},
        {{5, 1000, 32, false, false, false, false}, Opening::FirstBlock},
        {{5000, 100000, 32, false, true, false, false}, Opening::Qgram},
        {{1024, 1024 * 128, 32, false, false, false, false}, Opening::FirstBlock},
        {{1024, (1024 + 64) * 128, 32, false, false, false, false}, Opening::QgramOnce},
        {{1024, (1024 + 64) * 128, 32, false, false, true, false}, Opening::FirstBlock},  // a handle's sets instead
        {{1023, 1 << 24, 32, false, false, false, false}, Opening::FirstBlock},
        // A longer pattern's table covers only its last bytes, which the region pays for.
        {{16384, (tuning::kOneShotQgramSpan + 64) * 128, 32, false, false, false, false}, Opening::QgramOnce},
        {{16384, (tuning::kOneShotQgramSpan + 64) * 128 - 1, 32, false, false, false, false}, Opening::FirstBlock},
    };
    for (const OpeningCase& c : cases) {
        EXPECT_EQ(strategy::openingStage(c.facts), c.expected)
            << "m " << c.facts.m << ", n " << c.facts.n << ", block " << c.facts.blockWindows;
    }
}

TEST(Strategy, NarrowsAShortRegionWhereItsBlocksCostMore) {
    // m, n, block: shorter than a block, or fewer windows than pattern bytes
    EXPECT_TRUE(strategy::shortRegionNarrows(9, 31, 32));
    EXPECT_FALSE(strategy::shortRegionNarrows(9, 32, 32));
    EXPECT_FALSE(strategy::shortRegionNarrows(8, 16, 16));  // nine windows
    EXPECT_TRUE(strategy::shortRegionNarrows(9, 16, 16));   // eight windows
    EXPECT_FALSE(strategy::shortRegionNarrows(2, 16, 16));
}

TEST(Strategy, PassesTheFirstBlockToTheScanThatFitsTheLength) {
    const std::size_t setRegion = tuning::kOneShotGramSetRegion;
    EXPECT_EQ(strategy::stageAfterFirstBlock(32, 1000, true), AfterFirstBlock::FilterThenGroupSets);
    EXPECT_EQ(strategy::stageAfterFirstBlock(63, 1000, true), AfterFirstBlock::FilterThenGroupSets);
    EXPECT_EQ(strategy::stageAfterFirstBlock(64, 1000, true), AfterFirstBlock::GroupSets);
    EXPECT_EQ(strategy::stageAfterFirstBlock(64, setRegion + 64 * 64 - 1, false), AfterFirstBlock::Filter);
    EXPECT_EQ(strategy::stageAfterFirstBlock(64, setRegion + 64 * 64, false), AfterFirstBlock::GroupSetsOnce);
    EXPECT_EQ(strategy::stageAfterFirstBlock(63, 1 << 24, false), AfterFirstBlock::Filter);
    EXPECT_EQ(strategy::stageAfterFirstBlock(1024, 1 << 24, false), AfterFirstBlock::Filter);  // a q-gram table's
}

TEST(Strategy, GivesHandlesTheTablesOfTheirLength) {
    EXPECT_EQ(strategy::handleTables(31, false), HandleTables::None);
    EXPECT_EQ(strategy::handleTables(32, false), HandleTables::GramSets);
    EXPECT_EQ(strategy::handleTables(32, true), HandleTables::None);  // one bit plane filters faster
    EXPECT_EQ(strategy::handleTables(48, true), HandleTables::GramSets);
    EXPECT_EQ(strategy::handleTables(6143, false), HandleTables::GramSets);
    EXPECT_EQ(strategy::handleTables(6144, false), HandleTables::Qgrams);
    // Tests lower the lengths, never below what a table's groups need.
    EXPECT_EQ(strategy::handleTables(7, false, {UINT32_MAX, 0, 0}), HandleTables::None);
    EXPECT_EQ(strategy::handleTables(8, false, {UINT32_MAX, 0, 0}), HandleTables::GramSets);
    EXPECT_EQ(strategy::handleTables(3, false, {0, 0, 0}), HandleTables::None);
    EXPECT_EQ(strategy::handleTables(4, false, {0, 0, 0}), HandleTables::Qgrams);
}

TEST(Strategy, PlansOneShotSearchesOnlyAsFarAsTheyRepay) {
    const ScanPath& active = activeScanPath();
    if (active.unplanned == nullptr) GTEST_SKIP() << "the portable path plans nothing";
    struct Case {
        std::uint32_t m, n;
        bool planned, weighsPair;
        std::uint32_t anchorSpan;  // the first bytes the anchors are chosen from: one per 512 region bytes
        std::uint32_t skipSpan;    // the bytes the skip table covers: one per 64
    };
    const Case cases[] = {
        {9, 1023, false, false, 8, 64},    {9, 1024, true, false, 8, 64},           {64, 1023, false, false, 8, 64},
        {65, 255, false, false, 8, 64},    {65, 256, true, false, 8, 64},           {9, 9216, true, true, 18, 144},
        {9, 9215, true, false, 17, 143},   {4096, 1 << 22, true, true, 256, 1024},  {300, 65535, true, false, 127, 1023},
        {300, 131071, true, false, 255, 1024},
    };
    for (const Case& c : cases) {
        const strategy::OneShotBuild build = strategy::oneShotBuild(active, c.m, c.n, false, false);
        EXPECT_EQ(build.path == &active, c.planned) << "m " << c.m << ", n " << c.n;
        EXPECT_EQ(build.scope.weighAdjacentLetters, c.weighsPair) << "m " << c.m << ", n " << c.n;
        EXPECT_EQ(build.scope.rankedAnchors, c.weighsPair ? AnchorSet::kMax : AnchorSet::kEveryOffsetByRarity);
        EXPECT_EQ(build.scope.copies, PlanScope::Copies::Exact);
        EXPECT_EQ(build.scope.anchorSpan, c.anchorSpan) << "m " << c.m << ", n " << c.n;
        EXPECT_EQ(build.scope.skipSpan, c.skipSpan) << "m " << c.m << ", n " << c.n;
    }
    // The copy and the direction searched.
    for (const bool folded : {false, true}) {
        for (const bool backward : {false, true}) {
            const PlanScope scope = strategy::oneShotBuild(active, 5000, 1 << 20, folded, backward).scope;
            EXPECT_EQ(scope.copies, folded ? PlanScope::Copies::Folded : PlanScope::Copies::Exact);
            EXPECT_EQ(scope.directions, backward ? PlanScope::Directions::Backward : PlanScope::Directions::Forward);
        }
    }
    // No skip table where the unplanned scans read none: below their
    // narrowest block the portable scan, which reads one, takes the region.
    const std::uint32_t skipFree = active.unplanned->skipFreeFrom;
    EXPECT_EQ(strategy::oneShotBuild(active, 9, 8 + skipFree, false, true).scope.directions,
              PlanScope::Directions::None);
    if (skipFree > 1) {
        EXPECT_EQ(strategy::oneShotBuild(active, 9, 7 + skipFree, false, true).scope.directions,
                  PlanScope::Directions::Backward);
    }
    // The portable scan moves by its skip table alone: it covers the whole pattern.
    EXPECT_EQ(strategy::oneShotBuild(kPortableScanPath, 5000, 1 << 20, false, false).scope.skipSpan, UINT32_MAX);
}

// Each unplanned path's narrowest block, below which the portable scan takes
// a region; masked loads take every region themselves.
TEST(Strategy, KnowsWhereUnplannedScansReadNoSkipTable) {
    const std::pair<ScanPathId, std::uint32_t> paths[] = {
        {ScanPathId::Sse2, 16}, {ScanPathId::Avx2, 16}, {ScanPathId::Avx512, 1},
        {ScanPathId::Avx512Ymm, 1}, {ScanPathId::Avx512Vbmi2, 1}, {ScanPathId::Neon, 16},
    };
    for (const auto& [id, skipFree] : paths) {
        const ScanPath* path = supportedScanPath(id);
        if (path == nullptr) continue;
        EXPECT_EQ(path->skipFreeFrom, UINT32_MAX) << path->name;
        EXPECT_EQ(path->unplanned->skipFreeFrom, skipFree) << path->name;
    }
    EXPECT_EQ(kPortableScanPath.skipFreeFrom, UINT32_MAX);
}

// ---- The plan's anchors: what the filter starts from -----------------------

TEST(Strategy, AnchorsTheRarestPairFirst) {
    // The rarest bytes of typical text lead: 'z' and 'q', wherever they
    // stand, not the common letters around them.
    const std::string pattern = "the zebra sat quietly";
    FindPattern record(reinterpret_cast<const std::uint8_t*>(pattern.data()),
                       static_cast<std::uint32_t>(pattern.size()), activeScanPath());
    if (!activeScanPath().readsPlan()) GTEST_SKIP() << "the portable path plans nothing";
    const AnchorSet& anchors = record.plan.anchors[0];
    const std::string firstTwo = {pattern[anchors.offset[0]], pattern[anchors.offset[1]]};
    EXPECT_TRUE(firstTwo == "zq" || firstTwo == "qz") << firstTwo;
    // Weighed together, two common letters side by side can be the rarer
    // pair: the "nn" of "sternness", not two of its commoner single letters.
    const std::string adjacent = "sternness";
    FindPattern paired(reinterpret_cast<const std::uint8_t*>(adjacent.data()),
                       static_cast<std::uint32_t>(adjacent.size()), activeScanPath());
    const AnchorSet& pair = paired.plan.anchors[0];
    EXPECT_EQ(std::min(pair.offset[0], pair.offset[1]), 4u);
    EXPECT_EQ(std::max(pair.offset[0], pair.offset[1]), 5u);
}

// ---- The stage trace: invariant builds only ---------------------------------

enum class Use { Handle, OneShot };

struct TracedSearch {
    ScanPathId path;
    Use use;
    Kind kind;
    std::string pattern;
    std::string text;
    // The record's bit planes left out, as on a path without them, so that
    // the filter widens to sixteen anchors where they would take over.
    bool withoutPlanes = false;
};

std::vector<TraceEntry> traceOf(const TracedSearch& s, const void** result = nullptr) {
    const ScanPath& path = *supportedScanPath(s.path);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.pattern.data());
    const auto m = static_cast<std::uint32_t>(s.pattern.size());
    const auto n = static_cast<std::uint32_t>(s.text.size());
    const auto* text = reinterpret_cast<const std::uint8_t*>(s.text.data());
    const strategy::OneShotBuild once = strategy::oneShotBuild(path, m, n, ignoresCase(s.kind), isBackward(s.kind));
    FindPattern record(bytes, m, s.use == Use::Handle ? path : *once.path,
                       s.use == Use::Handle ? PlanScope{} : once.scope);
    if (s.use == Use::Handle) prepareForManySearches(record);
    if (s.withoutPlanes) record.plan.bitPlanes[0] = record.plan.bitPlanes[1] = BitPlanes{};
    trace::start();
    const std::uint8_t* found = nullptr;
    switch (s.kind) {
        case Kind::Forward: found = record.scanForward(text, n); break;
        case Kind::ForwardIC: found = record.scanForwardIC(text, n); break;
        case Kind::Backward: found = record.scanBackward(text + (n - 1), n); break;
        case Kind::BackwardIC: found = record.scanBackwardIC(text + (n - 1), n); break;
    }
    if (result != nullptr) *result = found;
    return {trace::entries(), trace::entries() + std::min(trace::count(), trace::kEntries)};
}

bool isEvent(Stage stage) {
    return stage == Stage::Widened || stage == Stage::LearnedAnchor || stage == Stage::RankedByText;
}

// The stages in order, a stage repeated back to back written once; then,
// after a bar, each event that happened, once, in the order of first sight.
std::string render(const std::vector<TraceEntry>& trace) {
    std::string stages, events;
    Stage last{};
    bool any = false;
    for (const TraceEntry& e : trace) {
        if (e.stage == Stage::HandOver) continue;  // held to the stage after it, below
        const std::string name = stageName(e.stage);
        if (isEvent(e.stage)) {
            if (events.find(name) == std::string::npos) events += (events.empty() ? "" : " ") + name;
            continue;
        }
        if (any && e.stage == last) continue;
        stages += (stages.empty() ? "" : " ") + name;
        last = e.stage;
        any = true;
    }
    return events.empty() ? stages : stages + " | " + events;
}

std::string letters(std::string_view alphabet, std::size_t n, std::uint32_t seed) {
    RandomText random(seed);
    return random.text(alphabet, n);
}

// Copies of `pattern` that differ from it at `offset` alone, between runs
// of filler: near misses that every anchor but one at `offset` passes.
std::string nearMisses(const std::string& pattern, std::size_t offset, std::size_t n, std::uint32_t seed) {
    RandomText random(seed);
    std::string miss = pattern;
    miss[offset] = '#';
    std::string out;
    while (out.size() < n) {
        out += random.text("etaoinshr ", 40 + random.below(40));
        out += miss;
    }
    out.resize(n);
    return out;
}

constexpr std::string_view kCommon = "etaoinshrdlu ";
constexpr std::string_view kHexDigits = "0123456789abcdef";

struct TraceCase {
    const char* name;
    ScanPathId path;
    Use use;
    Kind kind;
    std::string pattern;
    std::string text;
    // render()'s form; an event after "!" must not happen.
    std::string expected;
    bool withoutPlanes = false;
};

// The expected trace, held to the rendered one: the stages exactly, the
// events listed present and those after "!" absent.
::testing::AssertionResult tracesAs(const std::string& actual, const std::string& expected) {
    const auto split = [](const std::string& s) {
        const std::size_t bar = s.find(" | ");
        return std::pair<std::string, std::string>(s.substr(0, bar), bar == std::string::npos ? "" : s.substr(bar + 3));
    };
    const auto [stages, events] = split(actual);
    const auto [wantedStages, wantedEvents] = split(expected);
    if (stages != wantedStages) return ::testing::AssertionFailure() << "ran " << actual << ", expected " << expected;
    std::istringstream words(wantedEvents);
    for (std::string word; words >> word;) {
        const bool absent = word[0] == '!';
        const std::string event = absent ? word.substr(1) : word;
        const bool seen = (" " + events + " ").find(" " + event + " ") != std::string::npos;
        if (seen == absent) return ::testing::AssertionFailure() << "ran " << actual << ", expected " << expected;
    }
    return ::testing::AssertionSuccess();
}

std::vector<TraceCase> traceCases(ScanPathId p) {
    const PathCapabilities& can = supportedScanPath(p)->capabilities;
    const std::uint32_t planes = can.mostPlanes;
    // Masked loads filter a short region in place (AVX-512); without them it
    // goes to narrower paths, down to the portable scan.
    const bool masked = can.maskedLoads;
    // Eight groups looked up at once (the VBMI2 path), for a pattern whose
    // set is the smallest and whose stretch holds eight (25-63 bytes).
    const bool eights = can.groupLookupsInEights;
    // Sixteen anchors need 32 vector registers (AVX-512 in a 64-bit build,
    // NEON), and exact compares, which take no register for the case bits.
    const bool wide = (masked && sizeof(void*) == 8) || p == ScanPathId::Neon;
    const std::string ab64 = letters("ab", 1 << 16, 1);
    const std::string common = letters(kCommon, 1 << 16, 2);
    const std::string hex = letters(kHexDigits, 1 << 17, 3);
    const std::string acgt = letters("ACGT", 1 << 16, 4);
    const std::string bytes = letters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1 << 18, 5);
    RandomText random(6);
    const std::string reversedPattern = random.withSpaceAndE(kTypicallyRare, 12);
    const std::string reversed = random.reversedCounts(kTypicallyRare, reversedPattern, 400000);
    const std::string coveredReversed = random.withSpaceAndE(kTypicallyRare, 4);
    const std::string reversedForCovered = random.reversedCounts(kTypicallyRare, coveredReversed, 400000);
    std::vector<TraceCase> cases = {
        {"byte, exact", p, Use::Handle, Kind::Forward, "Q", common, "CLibraryByte"},
        {"byte, ignoring case", p, Use::Handle, Kind::ForwardIC, "Q", common, "ByteScan"},
        {"byte, backwards", p, Use::Handle, Kind::Backward, "Q", common, "ByteScan"},
        {"one-shot, short region", p, Use::OneShot, Kind::Forward, "QQQQQQQQQ", common.substr(0, 600), "Unplanned"},
        {"a region shorter than any block", p, Use::Handle, Kind::Forward, "QQQQQQQQQ", common.substr(0, 15),
         masked ? "ShortRegion" : "ShortRegion Portable"},
        // Without masked loads, blocks that end at the region's end; a few
        // blocks are fewer than eight of the narrowest and more than one of
        // the widest.
        {"fewer windows than a block, a block's bytes", p, Use::Handle, Kind::Forward, "QQQQQQQQQ",
         common.substr(0, 20), "ShortRegion"},
        {"fewer windows than pattern bytes", p, Use::Handle, Kind::Backward, "QQQQQQQQQQQQ", common.substr(0, 20),
         masked ? "ShortRegion" : "ShortRegion Portable"},
        {"fewer windows than a block, backwards", p, Use::Handle, Kind::BackwardIC, "tenth rodeo",
         common.substr(0, 25), "ShortRegion"},
        {"a few blocks", p, Use::Handle, Kind::Forward, "tenth rodeo", common.substr(0, 100), "FewBlocks"},
        {"a few blocks, backwards", p, Use::Handle, Kind::BackwardIC, "tenth rodeo", common.substr(0, 130),
         "FewBlocks"},
        {"a few blocks, a covered pattern", p, Use::Handle, Kind::ForwardIC, "ranked", common.substr(0, 100),
         "FewBlocks"},
        {"a few blocks, a covered pattern backwards", p, Use::Handle, Kind::Backward, "ranked",
         common.substr(0, 120), "FewBlocks"},
        {"more than a few blocks", p, Use::Handle, Kind::Forward, "tenth rodeo",
         common.substr(0, 8 * 64 + 10), "FirstBlock Filter"},
        {"three bytes", p, Use::Handle, Kind::Forward, "QQQ", common, "CoveredBlocks CoveredStretch"},
        {"three bytes, backwards", p, Use::Handle, Kind::BackwardIC, "QQQ", common, "CoveredBlocks CoveredStretch"},
        {"a covered pattern's text counted", p, Use::Handle, Kind::Forward, coveredReversed, reversedForCovered,
         "CoveredBlocks CoveredStretch | RankedByText"},
        {"a covered pattern's text counted, backwards", p, Use::Handle, Kind::BackwardIC, coveredReversed,
         reversedForCovered, "CoveredBlocks CoveredStretch | RankedByText"},
        {"common bytes widen the filter", p, Use::Handle, Kind::Forward, "tenth rodeo", common,
         "FirstBlock Filter | Widened !LearnedAnchor"},
        {"common bytes, backwards", p, Use::Handle, Kind::BackwardIC, "tenth rodeo", common,
         "FirstBlock Filter | Widened !LearnedAnchor"},
        {"near misses teach an anchor", p, Use::Handle, Kind::Forward, "Maintainers", nearMisses("Maintainers", 8, 1 << 16, 7),
         "FirstBlock Filter | Widened LearnedAnchor"},
        {"near misses, backwards", p, Use::Handle, Kind::Backward, "Maintainers", nearMisses("Maintainers", 2, 1 << 16, 8),
         "FirstBlock Filter | Widened LearnedAnchor"},
        {"the text's counts rank the anchors", p, Use::Handle, Kind::ForwardIC, reversedPattern, reversed,
         "FirstBlock Filter | Widened RankedByText"},
        {"two values", p, Use::Handle, Kind::Forward, letters("ab", 24, 9), ab64,
         planes >= 1 ? "FirstBlock Filter BitPlanes | Widened"
         : wide      ? "FirstBlock Filter WideFilter | Widened"
                     : "FirstBlock Filter | Widened"},
        {"two values, backwards", p, Use::Handle, Kind::BackwardIC, letters("ab", 24, 16), ab64,
         planes >= 1 ? "FirstBlock Filter BitPlanes | Widened" : "FirstBlock Filter | Widened"},
        {"two values without planes", p, Use::Handle, Kind::Forward, letters("ab", 24, 17), ab64,
         wide ? "FirstBlock Filter WideFilter | Widened" : "FirstBlock Filter | Widened", true},
        {"two values without planes, backwards", p, Use::Handle, Kind::Backward, letters("ab", 24, 18), ab64,
         wide ? "FirstBlock Filter WideFilter | Widened" : "FirstBlock Filter | Widened", true},
        {"four values", p, Use::Handle, Kind::Forward, letters("ACGT", 16, 14), acgt,
         planes >= 2 ? "FirstBlock Filter BitPlanes | Widened" : "FirstBlock Filter | Widened"},
        {"group sets after the filter", p, Use::Handle, Kind::Forward, letters(kHexDigits, 40, 10), hex,
         eights ? "FirstBlock Filter GroupSetsEights | Widened" : "FirstBlock Filter GroupSets | Widened"},
        {"group sets after the filter, backwards", p, Use::Handle, Kind::BackwardIC, letters(kHexDigits, 40, 19),
         hex, eights ? "FirstBlock Filter GroupSetsEights | Widened" : "FirstBlock Filter GroupSets | Widened"},
        {"group sets at once", p, Use::Handle, Kind::Forward, letters(kHexDigits, 100, 11), hex,
         "FirstBlock GroupSets"},
        {"group sets, one-shot", p, Use::OneShot, Kind::Backward, letters(kHexDigits, 100, 12), hex,
         "FirstBlock GroupSets"},
        {"q-gram table, handle", p, Use::Handle, Kind::Forward, bytes.substr(1000, 7000) + "#", bytes, "Qgram"},
        {"q-gram table, one-shot", p, Use::OneShot, Kind::BackwardIC, bytes.substr(1000, 1100) + "#", bytes, "Qgram"},
        // Paid for by the region as long as its table's span, not the pattern.
        {"q-gram table of a long pattern's last bytes, one-shot", p, Use::OneShot, Kind::Forward,
         bytes.substr(1000, 3000) + "#", bytes + bytes.substr(0, 1 << 14), "Qgram"},
    };
    return cases;
}

bool printTraces() { return std::getenv("SEEKRA_PRINT_TRACES") != nullptr; }

class StageTrace : public ::testing::TestWithParam<ScanPathId> {
protected:
    void SetUp() override {
        if (!trace::kEnabled) GTEST_SKIP() << "the stage trace is built only with SEEKRA_CHECK_INVARIANTS";
        if (supportedScanPath(GetParam()) == nullptr) GTEST_SKIP() << "not a path of this CPU";
        if (!supportedScanPath(GetParam())->readsPlan()) GTEST_SKIP() << "a path without stages of its own";
    }
};

TEST_P(StageTrace, RunsTheStagesTheStrategyGives) {
    for (const TraceCase& c : traceCases(GetParam())) {
        const std::string actual = render(traceOf({c.path, c.use, c.kind, c.pattern, c.text, c.withoutPlanes}));
        if (printTraces()) std::cout << supportedScanPath(GetParam())->name << ": " << c.name << ": " << actual << "\n";
        EXPECT_TRUE(tracesAs(actual, c.expected)) << c.name;
    }
}

// Where each stage of a case's search began, and each event acted, as
// offsets of windows in its region: the hand-overs, in the order they came.
std::vector<std::size_t> handOvers(const TracedSearch& s) {
    const std::vector<TraceEntry> trace = traceOf(s);
    std::vector<std::size_t> offsets;
    const auto* base = reinterpret_cast<const std::uint8_t*>(s.text.data());
    for (std::size_t k = 1; k < trace.size(); ++k) {
        const std::size_t offset = static_cast<std::size_t>(trace[k].window - base);
        if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) offsets.push_back(offset);
    }
    return offsets;
}

std::string folded(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    }
    return text;
}

// Every hand-over the trace shows is followed by a stage that begins at
// exactly the window handed over: not one late, not one early.
TEST_P(StageTrace, BeginsEachStageWhereTheLastHandedOver) {
    for (const TraceCase& c : traceCases(GetParam())) {
        const std::vector<TraceEntry> trace = traceOf({c.path, c.use, c.kind, c.pattern, c.text, c.withoutPlanes});
        for (std::size_t k = 0; k < trace.size(); ++k) {
            if (trace[k].stage != Stage::HandOver) continue;
            std::size_t next = k + 1;
            while (next < trace.size() && (isEvent(trace[next].stage) || trace[next].stage == Stage::HandOver)) ++next;
            if (next == trace.size()) continue;  // past the entries the trace keeps
            EXPECT_EQ(trace[next].window - trace[k].window, 0)
                << c.name << ": " << stageName(trace[next].stage) << " began "
                << (trace[next].window - trace[k].window) << " windows from where the last stage handed over";
        }
    }
}

// A match planted one block before, one window before, at, one window
// after, and one, two and four blocks of the narrowest vectors after each
// point where the trace says a stage began: the next stage must start
// exactly where the last one stopped, neither a window late nor early.
TEST_P(StageTrace, FindsMatchesPlantedAtEveryHandOver) {
    constexpr std::ptrdiff_t kAround[] = {-64, -1, 0, 1, 16, 32, 64};
    for (TraceCase& c : traceCases(GetParam())) {
        TracedSearch search{c.path, c.use, c.kind, c.pattern, c.text, c.withoutPlanes};
        const std::size_t m = c.pattern.size(), n = c.text.size();
        const bool ic = ignoresCase(c.kind), backward = isBackward(c.kind);
        const std::string wanted = ic ? folded(c.pattern) : c.pattern;
        std::string reference = ic ? folded(c.text) : c.text;
        std::size_t planted = 0;
        for (const std::size_t point : handOvers(search)) {
            for (const std::ptrdiff_t delta : kAround) {
                // Backwards, the next stage lies below the last.
                const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(point) + (backward ? -delta : delta);
                if (at < 0 || static_cast<std::size_t>(at) + m > n) continue;
                const std::size_t w = static_cast<std::size_t>(at);
                const std::string savedText = search.text.substr(w, m), savedReference = reference.substr(w, m);
                search.text.replace(w, m, c.pattern);
                reference.replace(w, m, wanted);
                const std::size_t expected = backward ? reference.rfind(wanted) : reference.find(wanted);
                const void* result = nullptr;
                traceOf(search, &result);
                const auto* base = reinterpret_cast<const std::uint8_t*>(search.text.data());
                const std::size_t found =
                    result == nullptr ? std::string::npos : static_cast<std::size_t>(static_cast<const std::uint8_t*>(result) - base);
                EXPECT_EQ(found, expected) << c.name << ", planted at " << w << ", " << delta << " from a hand-over at "
                                           << point;
                search.text.replace(w, m, savedText);
                reference.replace(w, m, savedReference);
                ++planted;
            }
        }
        if (printTraces()) std::cout << c.name << ": planted " << planted << "\n";
    }
}

std::vector<ScanPathId> listedPaths() {
    std::vector<ScanPathId> ids;
    for (const ScanPathEntry& entry : kScanPaths) ids.push_back(entry.id);
    return ids;
}
std::string pathName(const ::testing::TestParamInfo<ScanPathId>& info) { return scanPathEntry(info.param).name; }
INSTANTIATE_TEST_SUITE_P(Paths, StageTrace, ::testing::ValuesIn(listedPaths()), pathName);

}  // namespace
}  // namespace seekra::test
