// SPDX-License-Identifier: MIT
// A scan path is one implementation of the four scans: the portable one, which
// is the reference and runs everywhere, or one built for an instruction set.
// It also fills a new record's skip tables, the one part of building a
// pattern that is worth wide stores (4 KiB for every pattern, however short).
//
// The library picks a path once, the first time it builds a pattern: the
// fastest one the CPU supports, or the one SEEKRA_SCAN_PATH names when the CPU
// supports that. Each record keeps the scans it was planned with, so a search
// is one indirect call. Tests reach each path by name so that a vector path
// cannot hide behind the portable one.
#pragma once

#include <cstdint>

#include "scan_plan.h"

namespace seekra {

class FindPattern;

struct PlaneSupport {
    // The most planes the scans test, 0 on a path without them: a record
    // plans no more.
    std::uint32_t most;
    // Whether one plane filters faster than a handle's group sets do, for a
    // pattern shorter than kTwoValuedGramSetPatternLength (find_pattern.h).
    bool beforeGramSets;
    // Whether the scans hand the planes to their build with funnel shifts
    // (x86/funnel_shift_planes.h), which shift a pair of mask words in one
    // instruction rather than three.
    bool funnelShifts;
};

// Slowest first: the choice takes the last one supported. The 256-bit
// AVX-512 path (masks and masked loads on half-width vectors) is there to be
// measured and forced; on the CPUs measured so far, Zen 4 among them, it is
// not faster than the 512-bit one, so it is never chosen by itself (the
// 512-bit scans hand it only the regions streamed from memory). The
// VBMI2 path is the 512-bit one with funnel shifts in its bit planes' tests
// and its group sets looked up eight groups at once (with VBMI's byte
// permutes, BITALG's bit gathers and DQ's multiplies, which every CPU with
// VBMI2 has as well; the path checks for them all).
enum class ScanPathId { Portable, Sse2, Avx2, Avx512, Avx512Ymm, Avx512Vbmi2, Neon };
inline constexpr ScanPathId kAllScanPaths[] = {ScanPathId::Portable,    ScanPathId::Sse2,   ScanPathId::Avx2,
                                               ScanPathId::Avx512,      ScanPathId::Avx512Ymm,
                                               ScanPathId::Avx512Vbmi2, ScanPathId::Neon};
constexpr bool chosenWhenSupported(ScanPathId id) { return id != ScanPathId::Avx512Ymm; }

struct ScanPath {
    const char* name;  // as SEEKRA_SCAN_PATH spells it
    Scans scans;
    // The same searches for a one-byte pattern, which `scans` would send
    // there too after a test of the length: a byte search that ends in the
    // first block takes a few nanoseconds, and a record plans them directly.
    Scans byteScans;
    // The same for a pattern of two to four bytes, which all its bytes
    // anchor: none of the tests `scans` makes of a longer pattern's record
    // applies to it, and its searches are the ones that end soonest.
    Scans shortScans;
    // Sets every entry of the record's four skip tables to value.
    void (*fillSkipTables)(FindPattern& record, std::uint32_t value) noexcept;
    // The path a record takes that would not repay a plan (a one-shot search
    // of a short region): one whose scans read only the record's length and
    // copies, which filter the region in a block or two
    // (vector/unplanned_scan.h). Null on a path that reads no plan itself.
    const ScanPath* unplanned;
    // What its scans make of bit planes (BitPlanes in scan_plan.h).
    PlaneSupport bitPlanes;
    // Whether its scans hand a region of ScanPlan::streamingFrom bytes or
    // more to vectors half as wide as their own.
    bool narrowsWhenStreaming;
    // Whether its group-set scans look up eight groups at once in vector
    // registers (x86/vector_group_lookups.h).
    bool vectorGroupLookups;
    // The fewest windows of a region from which its scans read no skip
    // table: an unplanned path's narrowest block (the portable scan takes
    // the regions below it), 1 where masked loads take every region;
    // UINT32_MAX on a path whose scans read one.
    std::uint32_t skipFreeFrom;

    // Whether these scans read the record's plan (choosePlan fills it only
    // for those): exactly the paths that have an unplanned one.
    bool readsPlan() const noexcept { return unplanned != nullptr; }
};

// The path with that id, or nullptr when it was not built for this target or
// the CPU (or the operating system) does not support its instructions.
const ScanPath* supportedScanPath(ScanPathId id) noexcept;

// The path every new record is planned with, chosen once.
const ScanPath& activeScanPath() noexcept;

// The region length from which a scan reads its region from memory rather
// than from the caches, as a path that narrows when streaming takes it: half
// the CPU's last-level cache. Streamed from memory, 64-byte vectors lose to
// 32-byte ones: a 64-byte load at any offset but a multiple of 64 takes two
// cache lines, as every anchor's but the first's does (bench/TRIED.md,
// "Regions streamed from memory").
std::uint32_t streamingRegionBytes() noexcept;

// Fills record.plan for scans on path: the anchors and first bytes of the
// planned copies, and which scan each search runs. Reads the copies only of a
// built, non-empty record.
void choosePlan(const ScanPath& path, FindPattern& record, const PlanScope& scope) noexcept;

// Defined by each path's own file.
extern const ScanPath kPortableScanPath;
#if defined(SEEKRA_X86_PATHS)
extern const ScanPath kSse2ScanPath;
extern const ScanPath kAvx2ScanPath;
extern const ScanPath kAvx512ScanPath;
extern const ScanPath kAvx512YmmScanPath;
extern const ScanPath kAvx512Vbmi2ScanPath;
#endif
#if defined(SEEKRA_NEON_PATH)
extern const ScanPath kNeonScanPath;
#endif

}  // namespace seekra
