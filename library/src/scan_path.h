// A scan path is one implementation of the four scans: the portable one, which
// is the reference and runs everywhere, or one built for an instruction set.
// It also fills a new record's skip tables, the one part of building a
// pattern that is worth wide stores (4 KiB for every pattern, however short).
// The library picks the fastest path the CPU supports once, the first time it
// searches, and every search then goes through it; tests reach each path by
// name so that a vector path cannot hide behind the portable one.
#pragma once

#include <cstdint>

namespace seekra {

class FindPattern;

enum class ScanPathId { Portable, Sse2, Avx2, Avx512 };
inline constexpr ScanPathId kAllScanPaths[] = {ScanPathId::Portable, ScanPathId::Sse2, ScanPathId::Avx2,
                                               ScanPathId::Avx512};

struct ScanPath {
    // Forward scans take the region's first byte, backward scans its last.
    using Scan = const std::uint8_t* (*)(const FindPattern& record, const std::uint8_t* region,
                                         std::uint32_t count) noexcept;
    const char* name;
    Scan forward;
    Scan forwardIC;
    Scan backward;
    Scan backwardIC;
    // Sets every entry of the record's four skip tables to value.
    void (*fillSkipTables)(FindPattern& record, std::uint32_t value) noexcept;
};

// The path with that id, or nullptr when it was not built for this target or
// the CPU (or the operating system) does not support its instructions.
const ScanPath* supportedScanPath(ScanPathId id) noexcept;

// The fastest supported path, chosen once.
const ScanPath& activeScanPath() noexcept;

// Defined by each path's own file.
extern const ScanPath kPortableScanPath;
#if defined(SEEKRA_X86_64_PATHS)
extern const ScanPath kSse2ScanPath;
extern const ScanPath kAvx2ScanPath;
extern const ScanPath kAvx512ScanPath;
#endif

}  // namespace seekra
