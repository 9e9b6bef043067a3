#include "scan_path.h"

#include <algorithm>
#include <iterator>

#include "find_pattern.h"
#include "portable_scan.h"

namespace seekra {

namespace {

void portableFillSkipTables(FindPattern& record, std::uint32_t value) noexcept {
    for (std::uint32_t* table : {record.forwardSkip, record.backwardSkip, record.forwardSkipIC, record.backwardSkipIC}) {
        std::fill(table, table + 256, value);
    }
}

}  // namespace

const ScanPath kPortableScanPath = {
    "portable",
    &portableScanForward<false>,
    &portableScanForward<true>,
    &portableScanBackward<false>,
    &portableScanBackward<true>,
    &portableFillSkipTables,
};

const ScanPath* supportedScanPath(ScanPathId id) noexcept {
#if defined(SEEKRA_X86_64_PATHS)
    // A search may come from another library's static constructor, before
    // the runtime's own has read the CPU model.
    __builtin_cpu_init();
#endif
    switch (id) {
        case ScanPathId::Portable:
            return &kPortableScanPath;
#if defined(SEEKRA_X86_64_PATHS)
        // SSE2 is part of x86-64 itself. The checks of the wider sets also
        // ask whether the operating system saves their registers.
        case ScanPathId::Sse2:
            return &kSse2ScanPath;
        case ScanPathId::Avx2:
            return __builtin_cpu_supports("avx2") ? &kAvx2ScanPath : nullptr;
        case ScanPathId::Avx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") ? &kAvx512ScanPath
                                                                                             : nullptr;
#endif
        default:
            return nullptr;
    }
}

namespace {

const ScanPath& fastestSupportedPath() noexcept {
    const ScanPath* best = &kPortableScanPath;
    for (ScanPathId id : kAllScanPaths) {
        if (const ScanPath* path = supportedScanPath(id)) best = path;  // listed slowest first
    }
    return *best;
}

}  // namespace

const ScanPath& activeScanPath() noexcept {
    static const ScanPath& chosen = fastestSupportedPath();
    return chosen;
}

}  // namespace seekra
