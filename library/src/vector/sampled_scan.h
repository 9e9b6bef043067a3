// SPDX-License-Identifier: MIT
// The group-set scan of a long pattern (gram_set.h): one group of the text
// looked up for every stretch of windows that all hold it, the filter run
// only over stretches whose group may be the pattern's. Internal linkage, as
// everything the vector paths build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "block_order.h"
#include "comparison_budget.h"
#include "filter_scan.h"
#include "gram_set.h"
#include "tuning.h"
#include "two_way.h"

namespace seekra::vector {
namespace {

// A pattern from tuning::kSampledFirstLength bytes up to the q-gram tables'
// length is scanned by looking up one group of the text for every stretch of
// m - q + 1 windows (gram_set.h, q the set's group length); the vector filter
// scans only the stretches whose group may be the pattern's. (Shorter
// patterns of a handle reach it from the filter, where two anchors are not
// enough.) Each such stretch costs a filter call, about as long as the filter
// takes to read a kilobyte or two, and the stretch's own windows: where they
// come more often than once in kSampledWindowsPerHit windows or in
// kSampledStretchesPerHit stretches (over kSampledHitsToCheck of them, so
// that a few close together do not decide), the filter takes the rest of the
// region. A handle holds the sets; a one-shot search builds the one it needs
// (clearing 8 KiB and hashing its groups) only for a region that repays it.
//
// The stretches' filters and the one window a slot names charge the
// search's comparison budget; a stretch that spends it hands itself to the
// two-way scan (the filter's), and the scan then hands it the rest of the
// region after that stretch, so that one search factorises the pattern at
// most twice.
using tuning::kSampledHitsToCheck;
using tuning::kSampledStretchesPerHit;
using tuning::kSampledWindowsPerHit;

template <bool IgnoreCase>
const GramSet& gramSetOf(const GramSets& sets) {
    return IgnoreCase ? sets.folded : sets.exact;
}

// How a group-set scan passes over the groups that are not the pattern's:
// here one at a time, in fours. The other way, a trait's GroupLookups
// (x86/vector_group_lookups.h), has kEights, and passes them eight at a time
// up to the first that may be the pattern's (passForward, passBackward).
// Each way says how often groups may be found before the filter takes over.
struct OneGroupAtATime {
    static constexpr bool kEights = false;
    static constexpr std::size_t kWindowsPerHit = kSampledWindowsPerHit;
};
template <class GroupLookups>
struct EightGroupsAtATime : GroupLookups {
    static constexpr std::size_t kWindowsPerHit = tuning::kEightsSampledWindowsPerHit;

    // The smallest set of eight-byte groups, the loops' shape, for a stretch
    // they fit.
    static bool fit(const GramSet& set, std::size_t m) noexcept {
        return set.gram == GramSet::kGram && GroupLookups::fits(m - GramSet::kGram + 1);
    }
};

// Q: the set's group length; Bits: its markBits where the compiler is to
// know them, or 0 (gramMayBeIn).
template <class V, bool IgnoreCase, std::size_t Q, unsigned Bits, class Lookups = OneGroupAtATime>
const std::uint8_t* sampledForward(const FindPattern& record, const GramSet& set, const std::uint8_t* text,
                                   std::size_t n, ComparisonBudget& budget) noexcept {
    const std::size_t m = record.length;
    const std::size_t stretch = m - Q + 1;  // windows that all hold the group at their first one + m - Q
    const std::size_t windows = n - m + 1;
    const std::uint8_t* const groups = text + (m - Q);  // the group of the stretch from window k is at groups + k
    if (Lookups::kEights) SEEKRA_TRACE(GroupSetsEights, text);
    else SEEKRA_TRACE(GroupSets, text);
    const auto mayMatch = [&](std::size_t start) {
        SEEKRA_ASSERT(start + m <= n);
        return gramMayBeIn<IgnoreCase, Q, Bits>(set, groups + start);
    };
    const auto marked = [&](std::size_t start) { return gramMarkedIn<IgnoreCase, Q, Bits>(set, groups + start); };
    const std::size_t windowsPerHit = larger(Lookups::kWindowsPerHit, kSampledStretchesPerHit * stretch);
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    // One filter width for all the stretches: text that made one stretch's
    // filter widen is most often the same in the next.
    FilterWidth width(mostAnchorsOf<V, IgnoreCase>(record.plan.anchors[IgnoreCase]), record.plan.reviewBlocks);
    std::size_t hits = 0, checkedFrom = 0;
    for (std::size_t start = 0; start < windows; start += stretch) {
        if constexpr (Lookups::kEights) {
            start = Lookups::template passForward<IgnoreCase>(set, stretch, groups, start, windows);
        } else {
            // Four lookups at a time while none may match.
            while (start + 3 * stretch < windows &&
                   (marked(start) | marked(start + stretch) | marked(start + 2 * stretch) |
                    marked(start + 3 * stretch)) == 0) {
                start += 4 * stretch;
            }
        }
        if (start >= windows) break;
        const std::uint8_t slot = mayMatch(start);
        if (slot == GramSet::kNoGroup) continue;
        if (slot != GramSet::kSeveralGroups) {
            // The one window that holds this group where the pattern does.
            const std::size_t window = start + (m - Q) - (slot - 1);
            if (window < windows) {
                const std::size_t i = verifier.mismatchFromTop(window);
                if (i == 0) return text + window;
                budget.spend(m - i + 1);
                budget.handsOverAt<Up>(text + window);  // handedOver() below, when it is spent
            }
        } else if (const std::uint8_t* match = filterScanForward<V, IgnoreCase>(
                       record, text + start, smaller(windows - start, stretch) - 1 + m, nullptr, &width, &budget)) {
            return match;
        }
        if (budget.handedOver()) {
            const std::size_t rest = start + stretch;
            if (rest >= windows) return nullptr;
            SEEKRA_TRACE(HandOver, text + rest);
            return twoWayScanForward<IgnoreCase>(bytesOf<IgnoreCase>(record), static_cast<std::uint32_t>(m),
                                                 text + rest, static_cast<std::uint32_t>(n - rest));
        }
        if (++hits == kSampledHitsToCheck) {
            const std::size_t rest = start + stretch;
            if (rest - checkedFrom < hits * windowsPerHit && rest < windows) {
                SEEKRA_TRACE(Filter, text + rest);
                return filterScanForward<V, IgnoreCase>(record, text + rest, n - rest, nullptr, &width, &budget);
            }
            hits = 0;
            checkedFrom = rest;
        }
    }
    return nullptr;
}

// The mirror: stretches from the region's end down, each looked up by the
// group at its highest window.
template <class V, bool IgnoreCase, std::size_t Q, unsigned Bits, class Lookups = OneGroupAtATime>
const std::uint8_t* sampledBackward(const FindPattern& record, const GramSet& set, const std::uint8_t* text,
                                    std::size_t n, ComparisonBudget& budget) noexcept {
    const std::size_t m = record.length;
    const std::size_t stretch = m - Q + 1;
    const auto mayMatch = [&](std::size_t top) {  // the stretch of windows below top
        SEEKRA_ASSERT(top >= 1 && top - 1 + Q <= n);
        return gramMayBeIn<IgnoreCase, Q, Bits>(set, text + top - 1);
    };
    const auto marked = [&](std::size_t top) { return gramMarkedIn<IgnoreCase, Q, Bits>(set, text + top - 1); };
    const std::size_t windows = n - m + 1;
    if (Lookups::kEights) SEEKRA_TRACE(GroupSetsEights, text + (windows - 1));
    else SEEKRA_TRACE(GroupSets, text + (windows - 1));
    const std::size_t windowsPerHit = larger(Lookups::kWindowsPerHit, kSampledStretchesPerHit * stretch);
    const Verifier<V, IgnoreCase> verifier(text, n, bytesOf<IgnoreCase>(record), record.plan, m);
    FilterWidth width(mostAnchorsOf<V, IgnoreCase>(record.plan.anchors[IgnoreCase]), record.plan.reviewBlocks);
    std::size_t hits = 0, checkedFrom = windows;
    for (std::size_t top = windows; top != 0;) {
        if constexpr (Lookups::kEights) {
            top = Lookups::template passBackward<IgnoreCase>(set, stretch, text, top);
        } else {
            while (top > 4 * stretch && (marked(top) | marked(top - stretch) | marked(top - 2 * stretch) |
                                         marked(top - 3 * stretch)) == 0) {
                top -= 4 * stretch;
            }
        }
        const std::size_t start = top > stretch ? top - stretch : 0;
        if (const std::uint8_t slot = mayMatch(top); slot != GramSet::kNoGroup) {
            if (slot != GramSet::kSeveralGroups) {
                // The one window that holds this group where the pattern does.
                const std::size_t offset = slot - 1;
                if (offset < top) {
                    const std::size_t j = verifier.mismatchFromBottom(top - 1 - offset);
                    if (j == m) return text + top - 1 - offset;
                    budget.spend(j + 1);
                    budget.handsOverAt<Down>(text + (top - 1 - offset));  // handedOver() below
                }
            } else if (const std::uint8_t* match = filterScanBackward<V, IgnoreCase>(
                           record, text + start, top - start - 1 + m, nullptr, &width, &budget)) {
                return match;
            }
            if (budget.handedOver()) {
                if (start == 0) return nullptr;
                SEEKRA_TRACE(HandOver, text + (start - 1));
                return twoWayScanBackward<IgnoreCase>(bytesOf<IgnoreCase>(record), static_cast<std::uint32_t>(m),
                                                      text + (start - 1 + m - 1), static_cast<std::uint32_t>(start - 1 + m));
            }
            if (++hits == kSampledHitsToCheck) {
                if (checkedFrom - start < hits * windowsPerHit && start != 0) {
                    SEEKRA_TRACE(Filter, text + (start - 1));
                    return filterScanBackward<V, IgnoreCase>(record, text, start - 1 + m, nullptr, &width, &budget);
                }
                hits = 0;
                checkedFrom = start;
            }
        }
        top = start;
    }
    return nullptr;
}

// Calls f with the set's group length and, for the shapes of every one-shot
// search's set and of a handle's for patterns of up to a kilobyte or two
// (whose lookups are the most of their work), its mark bits as compile-time
// constants; other sets' bits are read at run time (0).
template <class F>
SEEKRA_ALWAYS_INLINE auto withGramShape(const GramSet& set, F&& f) {
    using Short = std::integral_constant<std::size_t, GramSet::kGram>;
    using Long = std::integral_constant<std::size_t, GramSet::kLongGram>;
    constexpr unsigned kByteMarks = GramSet::kMostByteMarkBits - 1;
    constexpr unsigned kOneShot = GramSet::kOneShotMarkBits;
    constexpr unsigned kBitMarks = GramSet::kFewestBitMarkBits + 1;
    if (set.gram == GramSet::kLongGram) {
        if (set.markBits == kByteMarks) return f(Long{}, std::integral_constant<unsigned, kByteMarks>{});
        if (set.markBits == kOneShot) return f(Long{}, std::integral_constant<unsigned, kOneShot>{});
        if (set.markBits == kBitMarks) return f(Long{}, std::integral_constant<unsigned, kBitMarks>{});
        return f(Long{}, std::integral_constant<unsigned, 0>{});
    }
    if (set.markBits == kByteMarks) return f(Short{}, std::integral_constant<unsigned, kByteMarks>{});
    if (set.markBits == kOneShot) return f(Short{}, std::integral_constant<unsigned, kOneShot>{});
    if (set.markBits == kBitMarks) return f(Short{}, std::integral_constant<unsigned, kBitMarks>{});
    if (set.markBits == kBitMarks + 1) return f(Short{}, std::integral_constant<unsigned, kBitMarks + 1>{});
    return f(Short{}, std::integral_constant<unsigned, 0>{});
}

// The group-set scans. Out of line: a filter scan hands over to them at most
// once, and their loops inlined there would only enlarge it. With shared,
// the filter's budget; without, the scan begins the search's.
template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE SEEKRA_CACHE_LINE_ALIGNED const std::uint8_t* sampledScanForward(
    const FindPattern& record, const GramSet& set, const std::uint8_t* text, std::size_t n,
    ComparisonBudget* shared) noexcept {
    ComparisonBudget begun(record.length, text);
    ComparisonBudget& budget = shared != nullptr ? *shared : begun;
    if constexpr (HasVectorGroupLookups<V>::value) {
        using Eights = EightGroupsAtATime<typename V::GroupLookups>;
        if (Eights::fit(set, record.length)) {
            return sampledForward<V, IgnoreCase, GramSet::kGram, 0, Eights>(record, set, text, n, budget);
        }
    }
    return withGramShape(set, [&](auto gram, auto bits) {
        return sampledForward<V, IgnoreCase, decltype(gram)::value, decltype(bits)::value>(record, set, text, n, budget);
    });
}

template <class V, bool IgnoreCase>
SEEKRA_NEVER_INLINE const std::uint8_t* sampledScanBackward(const FindPattern& record, const GramSet& set,
                                                            const std::uint8_t* text, std::size_t n,
                                                            ComparisonBudget* shared) noexcept {
    ComparisonBudget begun(record.length, text + (n - record.length));
    ComparisonBudget& budget = shared != nullptr ? *shared : begun;
    if constexpr (HasVectorGroupLookups<V>::value) {
        using Eights = EightGroupsAtATime<typename V::GroupLookups>;
        if (Eights::fit(set, record.length)) {
            return sampledBackward<V, IgnoreCase, GramSet::kGram, 0, Eights>(record, set, text, n, budget);
        }
    }
    return withGramShape(set, [&](auto gram, auto bits) {
        return sampledBackward<V, IgnoreCase, decltype(gram)::value, decltype(bits)::value>(record, set, text, n, budget);
    });
}

template <class V, bool IgnoreCase, bool Backward>
SEEKRA_NEVER_INLINE const std::uint8_t* sampledScanOnce(const FindPattern& record, const std::uint8_t* text,
                                                        std::size_t n) noexcept {
    std::uint64_t marks[GramSet::markBytes(GramSet::kOneShotMarkBits) / sizeof(std::uint64_t)];
    std::uint8_t slots[std::size_t{1} << GramSet::kOneShotSlotBits];
    GramSet set{marks, slots, GramSet::kOneShotMarkBits, GramSet::kOneShotSlotBits,
                gramLengthFor(bytesOf<IgnoreCase>(record), record.length), {}, 0};
    buildGramSet(set, bytesOf<IgnoreCase>(record), record.length, IgnoreCase);
    if constexpr (Backward) {
        return sampledScanBackward<V, IgnoreCase>(record, set, text, n);
    } else {
        return sampledScanForward<V, IgnoreCase>(record, set, text, n);
    }
}

}  // namespace
}  // namespace seekra::vector
