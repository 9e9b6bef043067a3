// SPDX-License-Identifier: MIT
// What a vector trait must provide for the generic scans to be built over it,
// checked when its path is made (vectorScanPath). A path is its trait: what
// it can do beyond the required members, it says by the optional ones, and
// the scans ask for nothing else. Internal linkage, as everything the vector
// paths build.
//
// Required:
//   kWidth                     lanes of a block
//   kRegisters                 vector registers the build has (8, 16 or 32: the
//                              widest filter it can hold, anchor_filter.h)
//   kMaskedLoads               whether the *Within forms below exist
//   Mask                       an integer with a group of bits per lane;
//                              lowest/highest(mask) map a set bit to its lane,
//                              keepFrom(k)/keepBelow(k), 0 <= k <= kWidth,
//                              keep lanes >= k / < k
//   Lanes, bits(Lanes)         a compare's result, and it as a Mask
//   both, either, none(a, b)   and, or, and whether a | b has no lane set
//   Needle, needle(v, caseBit) a broadcast anchor byte and its case bit
//   equal<IC>(at, needle)      lanes where (at[k] | caseBit) == v, IC only
//                              setting the bit
//   differ<IC>(text, bytes)    Mask of lanes where text[k], folded for IC,
//                              differs from bytes[k]
//   Entries, kEntriesPerStore, entries(v), store(at, e)
//                              filling the skip tables
//   Narrower                   the trait (or PortableScan) for regions of
//                              fewer windows than a block, without masked loads
// Required with kMaskedLoads:
//   equalWithin, differWithin  equal and differ reading only the lanes of a Mask
//   ShortRegions               the trait that filters a region of fewer windows
//                              than kWidth: V itself or a narrower masked one
// Optional, each a capability of the path, asked for at compile time and
// nowhere at run time (capabilitiesOf, below, tells the strategy):
//   BitPlanes                  tests of a few-valued pattern's bit planes
//                              (bit_plane_scan.h), where its kAvailable says
//                              so: kMostPlanes, kBeforeGramSets, and
//                              kFunnelShiftScans, that they run in a build of
//                              their own that shifts pairs of words as one
//   GroupLookups               group sets looked up eight groups at once
//                              (sampled_scan.h), where its kEights says so:
//                              fits(stretch), passForward, passBackward
//   Streaming                  the trait a region streamed from memory is
//                              scanned with (vector_scan.h)
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "scan_path.h"

namespace seekra::vector {
namespace {

// Each member as an int or a size, not as its own type: a vector type as a
// template argument loses its attributes, which GCC warns of.
#define SEEKRA_TRAIT_TYPE(name) decltype(sizeof(typename V::name))
#define SEEKRA_TRAIT_VALUE(expression) decltype(static_cast<void>(expression), 0)

template <class V, class = void>
struct HasRequiredMembers : std::false_type {};
template <class V>
struct HasRequiredMembers<
    V, std::void_t<SEEKRA_TRAIT_VALUE(V::kWidth), SEEKRA_TRAIT_VALUE(V::kRegisters), SEEKRA_TRAIT_VALUE(V::kMaskedLoads),
                   SEEKRA_TRAIT_VALUE(V::kEntriesPerStore), SEEKRA_TRAIT_TYPE(Mask), SEEKRA_TRAIT_TYPE(Lanes),
                   SEEKRA_TRAIT_TYPE(Needle), SEEKRA_TRAIT_TYPE(Entries), typename V::Narrower,
                   SEEKRA_TRAIT_VALUE(V::lowest(std::declval<typename V::Mask>())),
                   SEEKRA_TRAIT_VALUE(V::highest(std::declval<typename V::Mask>())),
                   SEEKRA_TRAIT_VALUE(V::keepFrom(std::size_t{})), SEEKRA_TRAIT_VALUE(V::keepBelow(std::size_t{})),
                   SEEKRA_TRAIT_VALUE(V::bits(std::declval<typename V::Lanes>())),
                   SEEKRA_TRAIT_VALUE(V::both(std::declval<typename V::Lanes>(), std::declval<typename V::Lanes>())),
                   SEEKRA_TRAIT_VALUE(V::either(std::declval<typename V::Lanes>(), std::declval<typename V::Lanes>())),
                   SEEKRA_TRAIT_VALUE(V::none(std::declval<typename V::Lanes>(), std::declval<typename V::Lanes>())),
                   SEEKRA_TRAIT_VALUE(V::needle(std::uint8_t{}, std::uint8_t{})),
                   SEEKRA_TRAIT_VALUE(V::template equal<true>(std::declval<const std::uint8_t*>(),
                                                              std::declval<const typename V::Needle&>())),
                   SEEKRA_TRAIT_VALUE(V::template differ<true>(std::declval<const std::uint8_t*>(),
                                                               std::declval<const std::uint8_t*>())),
                   SEEKRA_TRAIT_VALUE(V::entries(std::uint32_t{})),
                   SEEKRA_TRAIT_VALUE(V::store(std::declval<std::uint32_t*>(), std::declval<typename V::Entries>()))>>
    : std::true_type {};

template <class V, class = void>
struct HasMaskedMembers : std::false_type {};
template <class V>
struct HasMaskedMembers<
    V, std::void_t<typename V::ShortRegions,
                   SEEKRA_TRAIT_VALUE(V::template equalWithin<true>(std::declval<const std::uint8_t*>(),
                                                                    std::declval<const typename V::Needle&>(),
                                                                    std::declval<typename V::Mask>())),
                   SEEKRA_TRAIT_VALUE(V::template differWithin<true>(std::declval<const std::uint8_t*>(),
                                                                     std::declval<const std::uint8_t*>(),
                                                                     std::declval<typename V::Mask>()))>>
    : std::true_type {};

#undef SEEKRA_TRAIT_TYPE
#undef SEEKRA_TRAIT_VALUE

template <class V, class = void>
struct HasBitPlanes : std::false_type {};
template <class V>
struct HasBitPlanes<V, std::void_t<typename V::BitPlanes>> : std::bool_constant<V::BitPlanes::kAvailable> {};

template <class V, class = void>
struct HasVectorGroupLookups : std::false_type {};
template <class V>
struct HasVectorGroupLookups<V, std::void_t<typename V::GroupLookups>>
    : std::bool_constant<V::GroupLookups::kEights> {};

// The trait that scans, in place of V, a region of record.plan.streamingFrom
// bytes or more (V::Streaming, where V has one), or void.
template <class V, class = void>
struct StreamingOf {
    using Type = void;
};
template <class V>
struct StreamingOf<V, std::void_t<typename V::Streaming>> {
    using Type = typename V::Streaming;
};
template <class V>
constexpr bool kNarrowsWhenStreaming = !std::is_void_v<typename StreamingOf<V>::Type>;

template <class V>
constexpr PathCapabilities capabilitiesOf() {
    PathCapabilities c{};
    if constexpr (HasBitPlanes<V>::value) {
        c.mostPlanes = V::BitPlanes::kMostPlanes;
        c.planesBeforeGramSets = V::BitPlanes::kBeforeGramSets;
        c.funnelShiftPlanes = V::BitPlanes::kFunnelShiftScans;
    }
    c.narrowsWhenStreaming = kNarrowsWhenStreaming<V>;
    c.maskedLoads = V::kMaskedLoads;
    c.groupLookupsInEights = HasVectorGroupLookups<V>::value;
    return c;
}

template <class V>
constexpr bool checkTrait() {
    static_assert(HasRequiredMembers<V>::value, "a vector trait lacks a required member (trait_check.h)");
    static_assert(!V::kMaskedLoads || HasMaskedMembers<V>::value,
                  "a trait with masked loads lacks equalWithin, differWithin or ShortRegions (trait_check.h)");
    static_assert(V::kWidth >= 16 && (V::kWidth & (V::kWidth - 1)) == 0, "a block is a power of two of 16 lanes or more");
    return true;
}

}  // namespace
}  // namespace seekra::vector
