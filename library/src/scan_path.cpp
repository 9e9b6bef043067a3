// SPDX-License-Identifier: MIT
// Which scan path runs: the fastest the CPU supports, unless SEEKRA_SCAN_PATH
// names another supported one (for tests, and for users comparing paths).
#include "scan_path.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "find_pattern.h"
#include "portable_scan.h"
#if defined(SEEKRA_X86_PATHS)
#include "x86/cpu_features.h"
#endif

namespace seekra {

namespace {

void portableFillSkipTables(FindPattern& record, std::uint32_t value) noexcept {
    for (std::uint32_t* table : {record.forwardSkip, record.backwardSkip, record.forwardSkipIC, record.backwardSkipIC}) {
        std::fill(table, table + 256, value);
    }
}

constexpr Scans kPortableScans = {&portableScanForward<false>, &portableScanForward<true>,
                                  &portableScanBackward<false>, &portableScanBackward<true>};

}  // namespace

const ScanPath kPortableScanPath = {
    scanPathEntry(ScanPathId::Portable).name,
    kPortableScans,
    {&cLibraryByteScanForward, &portableScanForward<true>, &cLibraryByteScanBackward, &portableScanBackward<true>},
    kPortableScans,  // a short pattern's searches are no different here
    &portableFillSkipTables,
    nullptr,
    {},
    UINT32_MAX,
};

const ScanPath* builtScanPath(ScanPathId id) noexcept {
    switch (id) {
        case ScanPathId::Portable:
            return &kPortableScanPath;
#if defined(SEEKRA_X86_PATHS)
        case ScanPathId::Sse2:
            return &kSse2ScanPath;
        case ScanPathId::Avx2:
            return &kAvx2ScanPath;
        case ScanPathId::Avx512:
            return &kAvx512ScanPath;
        case ScanPathId::Avx512Ymm:
            return &kAvx512YmmScanPath;
#if defined(__x86_64__)
        case ScanPathId::Avx512Vbmi2:
            return &kAvx512Vbmi2ScanPath;
#endif
#endif
#if defined(SEEKRA_NEON_PATH)
        case ScanPathId::Neon:
            return &kNeonScanPath;
#endif
        default:
            return nullptr;
    }
}

namespace {

CpuFeatures cpuFeatures() noexcept {
#if defined(SEEKRA_X86_PATHS)
    return x86::cpuFeatures();
#else
    return 0;
#endif
}

}  // namespace

const ScanPath* supportedScanPath(ScanPathId id) noexcept {
    return includesAll(cpuFeatures(), scanPathEntry(id).needs) ? builtScanPath(id) : nullptr;
}

namespace {

const ScanPath& choosePath() noexcept {
    const ScanPath* best = &kPortableScanPath;
    for (const ScanPathEntry& entry : kScanPaths) {
        const ScanPath* path = supportedScanPath(entry.id);
        if (path != nullptr && entry.chosenBySelf) best = path;
    }
    // A named path the CPU lacks falls back to the fastest one it has.
    if (const char* wanted = std::getenv("SEEKRA_SCAN_PATH"); wanted != nullptr) {
        for (const ScanPathEntry& entry : kScanPaths) {
            const ScanPath* path = supportedScanPath(entry.id);
            if (path != nullptr && std::strcmp(entry.name, wanted) == 0) return *path;
        }
    }
    return *best;
}

}  // namespace

std::uint32_t streamingRegionBytes() noexcept {
#if defined(SEEKRA_X86_PATHS)
    // Where the CPU does not say, as for a last-level cache of 32 MB; never
    // below 4 MB, which a core's own cache may hold.
    constexpr std::size_t kUnknown = std::size_t{16} << 20;
    constexpr std::size_t kFewest = std::size_t{4} << 20;
    const std::size_t cache = x86::lastLevelCacheBytes();
    const std::size_t half = cache != 0 ? cache / 2 : kUnknown;
    return static_cast<std::uint32_t>(std::clamp<std::size_t>(half, kFewest, UINT32_MAX));
#else
    return UINT32_MAX;
#endif
}

// Chosen by whichever thread searches first; threads that race to it choose
// the same path. An atomic rather than a guarded static: the guard would need
// the C++ runtime, which the library does without.
const ScanPath& activeScanPath() noexcept {
    static std::atomic<const ScanPath*> chosen{nullptr};
    const ScanPath* path = chosen.load(std::memory_order_acquire);
    if (path == nullptr) {
        path = &choosePath();
        chosen.store(path, std::memory_order_release);
    }
    return *path;
}

}  // namespace seekra
