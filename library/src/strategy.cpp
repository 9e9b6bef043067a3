// SPDX-License-Identifier: MIT
// The strategy's decisions made when a record is built (strategy.h).
#include "strategy.h"

#include "gram_set.h"
#include "qgram_table.h"

namespace seekra::strategy {

namespace {

// One pattern byte for each `perByte` bytes of an n-byte region, within the bounds.
std::uint32_t scaledSpan(std::uint32_t n, std::uint32_t perByte, std::uint32_t least, std::uint32_t most) noexcept {
    const std::uint32_t scaled = n / perByte;
    return scaled < least ? least : scaled > most ? most : scaled;
}

}  // namespace

OneShotBuild oneShotBuild(const ScanPath& active, std::uint32_t m, std::uint32_t n, bool folded,
                          bool backward) noexcept {
    const std::uint32_t planFrom = m <= tuning::kUnplannedPattern ? tuning::kUnplannedRegion
                                                                  : tuning::kUnplannedLongPatternRegion;
    // A path that reads no plan has no unplanned scans: it plans nothing itself.
    const bool planned = active.unplanned == nullptr || n >= planFrom;
    const bool longRegion = n >= tuning::kRegionPerAdjacentPair * m;
    PlanScope scope;
    scope.copies = folded ? PlanScope::Copies::Folded : PlanScope::Copies::Exact;
    scope.weighAdjacentLetters = longRegion;
    scope.rankedAnchors = longRegion ? static_cast<std::uint32_t>(AnchorSet::kMax)
                                     : static_cast<std::uint32_t>(AnchorSet::kEveryOffsetByRarity);
    const ScanPath& path = planned ? active : *active.unplanned;
    // Unplanned scans read a skip table only where the portable scan takes
    // a region too short for their narrowest block.
    const bool readsSkips = m > n || n - m + 1 < path.skipFreeFrom;
    scope.directions = !readsSkips ? PlanScope::Directions::None
                       : backward  ? PlanScope::Directions::Backward
                                   : PlanScope::Directions::Forward;
    if (active.readsPlan()) {
        scope.skipSpan = scaledSpan(n, tuning::kOneShotRegionPerSkipByte, tuning::kOneShotSkipSpanLeast,
                                    tuning::kOneShotSkipSpanMost);
    }
    scope.anchorSpan = scaledSpan(n, tuning::kOneShotRegionPerAnchorByte, tuning::kOneShotAnchorSpanLeast,
                                  tuning::kOneShotAnchorSpanMost);
    return {&path, scope};
}

HandleTables handleTables(std::uint32_t m, bool planesFirst, const HandleLengths& lengths) noexcept {
    if (m >= lengths.qgramsFrom) return m >= QgramTable::kGram ? HandleTables::Qgrams : HandleTables::None;
    if (m < lengths.gramSetsFrom || m < GramSet::kGram) return HandleTables::None;
    if (planesFirst && m < lengths.twoValuedGramSetsFrom) return HandleTables::None;
    return HandleTables::GramSets;
}

HandleTables handleTables(const ScanPlan& plan, std::uint32_t m, const HandleLengths& lengths) noexcept {
    return handleTables(m, plan.bitPlanes[0].beforeGramSets && plan.bitPlanes[1].beforeGramSets, lengths);
}

const Scans& scansFor(const ScanPath& path, std::uint32_t m) noexcept {
    if (m == 1) return path.byteScans;
    if (m >= 2 && m <= tuning::kShortPatternLength) return path.shortScans;
    return path.scans;
}

}  // namespace seekra::strategy
