// SPDX-License-Identifier: MIT
// The 512-bit path's group-set scans (vector/vector_scan.h: sampledForward
// and sampledBackward) pass over the text's groups eight at a time in vector
// registers, with loops built with AVX-512 VBMI, BITALG and DQ as well, in
// vector_group_lookups.cpp. A group's lookup, one at a time, is a load, a
// multiply, a shift and a load of its slot, and the scan does about one a
// cycle, whatever the pattern: 25 bytes a cycle for a 32-byte pattern. Eight
// at once are two byte permutes of four loads, one multiply and four bit
// gathers from the set's summary maps, held in registers
// (GramSet::summary); a group that passes both maps is looked up on its
// own, as before (bench/TRIED.md, "Paid, and kept").
//
// Only a CPU that has VBMI2 plans them (ScanPlan::vectorGroupLookups), and
// only for the sets that fit them (groupLookupsFit). The loops return at the
// first group that may be the pattern's, which the scan looks up: only they
// are built twice.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../gram_set.h"

namespace seekra::x86 {

// The eight groups are loaded as two pairs of vectors, one from the first
// group on and one that ends with the last, each pair 128 bytes: the step
// between groups is at least kLeastGroupStep bytes, so that the eight span
// each pair (seven steps and a group: 134 bytes at the least), and at most
// kMostGroupStep, so that each pair holds its four (three steps and a
// group: 128 at the most). A longer stretch is passed in steps of
// kMostGroupStep, up to kMostGroupStretch, past which one lookup at a time
// moves further a cycle.
inline constexpr std::size_t kLeastGroupStep = 18;
inline constexpr std::size_t kMostGroupStep = 40;
inline constexpr std::size_t kMostGroupStretch = 56;

// Whether the group-set scans of a pattern of m bytes over `set` look up its
// groups eight at a time: eight-byte groups whose stretch of m - 7 windows
// fits the loads.
inline bool groupLookupsFit(const GramSet& set, std::size_t m) noexcept {
    const std::size_t stretch = m - GramSet::kGram + 1;
    return set.gram == GramSet::kGram && stretch >= kLeastGroupStep && stretch <= kMostGroupStretch;
}

// For a set that fits, its stretch of windows, and the scan's groups (the
// group of the stretch from window k at groups + k): the first start from
// `start` on, a whole number of steps on, whose group may be the pattern's,
// or the first from which fewer than eight steps' groups are left before
// `windows`. Every window passed is ruled out.
template <bool IgnoreCase>
std::size_t passGroupsForward(const GramSet& set, std::size_t stretch, const std::uint8_t* groups, std::size_t start,
                              std::size_t windows) noexcept;

// The mirror, down from top (the group of the stretch of windows below top
// at text + top - 1): the first top whose group may be the pattern's, or
// one of at most eight steps.
template <bool IgnoreCase>
std::size_t passGroupsBackward(const GramSet& set, std::size_t stretch, const std::uint8_t* text,
                               std::size_t top) noexcept;

}  // namespace seekra::x86
