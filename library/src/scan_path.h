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

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "cpu_feature_set.h"
#include "scan_plan.h"

namespace seekra {

class FindPattern;

// What a path's scans can do beyond filtering and verifying blocks, as its
// trait declares it (vector/trait_check.h). The scans ask their trait
// itself; this value is what the strategy knows of it when it plans a record
// (strategy.cpp), and what tests and a reader know.
struct PathCapabilities {
    // The most bit planes the scans test, 0 on a path without them: a record
    // plans no more.
    std::uint32_t mostPlanes;
    // Whether one plane filters faster than a handle's group sets do, for a
    // pattern shorter than kTwoValuedGramSetPatternLength (tuning.h).
    bool planesBeforeGramSets;
    // Whether the scans hand a region of ScanPlan::streamingFrom bytes or
    // more to vectors half as wide as their own.
    bool narrowsWhenStreaming;
    // Whether a region of fewer windows than a block is filtered in place,
    // with loads that read only its bytes, rather than on a narrower path.
    bool maskedLoads;
    // Whether the group-set scans look up eight groups at once in vector
    // registers (x86/vector_group_lookups.h).
    bool groupLookupsInEights;
    // Whether the bit planes' tests shift a pair of mask words in one
    // instruction (x86/funnel_shift_planes.h) rather than three.
    bool funnelShiftPlanes;
};

struct ScanPath {
    // A listed path's name in kScanPaths (below); an unplanned path's own.
    const char* name;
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
    PathCapabilities capabilities;
    // The fewest windows of a region from which its scans read no skip
    // table: an unplanned path's narrowest block (the portable scan takes
    // the regions below it), 1 where masked loads take every region;
    // UINT32_MAX on a path whose scans read one.
    std::uint32_t skipFreeFrom;

    // Whether these scans read the record's plan (choosePlan fills it only
    // for those): exactly the paths that have an unplanned one.
    bool readsPlan() const noexcept { return unplanned != nullptr; }
};

// Slowest first: the choice takes the last one supported that is chosen by
// itself, and a CPU that supports a path supports every one before it of its
// architecture, which its scans hand short or streamed regions to. The
// 256-bit AVX-512 path (masks and masked loads on half-width vectors) is
// there to be measured and forced; on the CPUs measured so far, Zen 4 among
// them, it is not faster than the 512-bit one, so it is never chosen by
// itself (the 512-bit scans hand it only the regions streamed from memory).
// The VBMI2 path is the 512-bit one with funnel shifts in its bit planes'
// tests and its group sets looked up eight groups at once; only a 64-bit
// build has those.
enum class ScanPathId { Portable, Sse2, Avx2, Avx512, Avx512Ymm, Avx512Vbmi2, Neon };

struct ScanPathEntry {
    ScanPathId id;
    const char* name;  // as SEEKRA_SCAN_PATH spells it
    CpuFeatures needs;
    bool chosenBySelf;
};

// Every path, in the order above. Which of them this build of the library
// has is known only to scan_path.cpp, beside the files that define them: a
// table here that named the objects would depend on the build's definitions
// in every file that includes it.
inline constexpr ScanPathEntry kScanPaths[] = {
    {ScanPathId::Portable, "portable", 0, true},
    {ScanPathId::Sse2, "sse2", cpu::kSse2, true},
    {ScanPathId::Avx2, "avx2", cpu::kSse2 | cpu::kAvx2, true},
    {ScanPathId::Avx512, "avx512", cpu::kSse2 | cpu::kAvx2 | cpu::kAvx512Bw, true},
    {ScanPathId::Avx512Ymm, "avx512_256", cpu::kSse2 | cpu::kAvx2 | cpu::kAvx512Bw, false},
    {ScanPathId::Avx512Vbmi2, "avx512_vbmi2", cpu::kSse2 | cpu::kAvx2 | cpu::kAvx512Bw | cpu::kAvx512Vbmi2, true},
    // Advanced SIMD is part of every AArch64 CPU.
    {ScanPathId::Neon, "neon", 0, true},
};

constexpr const ScanPathEntry& scanPathEntry(ScanPathId id) { return kScanPaths[static_cast<std::size_t>(id)]; }

namespace detail {
constexpr bool listedInIdOrder() {
    for (std::size_t k = 0; k < std::size(kScanPaths); ++k) {
        if (static_cast<std::size_t>(kScanPaths[k].id) != k) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::listedInIdOrder(), "each path is listed at the index of its id");

// The path with that id, or nullptr when it was not built for this target.
const ScanPath* builtScanPath(ScanPathId id) noexcept;

// The same, or nullptr when the CPU (or the operating system) does not support
// the instructions it needs.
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
#if defined(__x86_64__)
extern const ScanPath kAvx512Vbmi2ScanPath;
#endif
#endif
#if defined(SEEKRA_NEON_PATH)
extern const ScanPath kNeonScanPath;
#endif

}  // namespace seekra
