// SPDX-License-Identifier: MIT
// The list of scan paths: what each needs of the CPU, which one the library
// takes, and what the strategy knows of each from its trait.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "find_pattern.h"
#include "scan_path.h"
#include "strategy.h"

namespace seekra {
namespace {

// A path's scans hand short and streamed regions to paths before it, and the
// choice takes the last one supported: each must run wherever a later one does.
TEST(ScanPaths, EachNeedsAllThatEveryBuiltPathBeforeItNeeds) {
    for (std::size_t later = 0; later < std::size(kScanPaths); ++later) {
        if (builtScanPath(kScanPaths[later].id) == nullptr) continue;
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (builtScanPath(kScanPaths[earlier].id) == nullptr) continue;
            EXPECT_TRUE(includesAll(kScanPaths[later].needs, kScanPaths[earlier].needs))
                << kScanPaths[later].name << " after " << kScanPaths[earlier].name;
        }
    }
}

TEST(ScanPaths, EachBuiltPathIsTheOneItsEntryNames) {
    for (const ScanPathEntry& entry : kScanPaths) {
        const ScanPath* path = builtScanPath(entry.id);
        if (path == nullptr) continue;
        EXPECT_STREQ(path->name, entry.name);
        EXPECT_EQ(path->readsPlan(), entry.id != ScanPathId::Portable) << entry.name;
        if (path->readsPlan()) {
            EXPECT_FALSE(path->unplanned->readsPlan()) << entry.name;
        }
    }
    EXPECT_NE(builtScanPath(ScanPathId::Portable), nullptr);
}

TEST(ScanPaths, TheLibraryTakesTheLastSupportedPathChosenByItself) {
    const ScanPath* expected = nullptr;
    for (const ScanPathEntry& entry : kScanPaths) {
        if (entry.chosenBySelf && supportedScanPath(entry.id) != nullptr) expected = supportedScanPath(entry.id);
    }
    if (const char* wanted = std::getenv("SEEKRA_SCAN_PATH"); wanted != nullptr) {
        for (const ScanPathEntry& entry : kScanPaths) {
            if (std::strcmp(entry.name, wanted) == 0 && supportedScanPath(entry.id) != nullptr) {
                expected = supportedScanPath(entry.id);
            }
        }
    }
    ASSERT_NE(expected, nullptr);
    EXPECT_STREQ(activeScanPath().name, expected->name);
}

// Over text of the same two values, one bit plane filters a 40-byte
// pattern faster than a handle's group sets only on the 512-bit paths,
// whose planes read eight blocks a step: only their handles skip the sets.
TEST(ScanPaths, HandlesOfTwoValuedPatternsSkipGroupSetsWhereOnePlaneFiltersFaster) {
    const std::string pattern = "0110100110010110100101100110100110010110";
    const bool planes64 = sizeof(void*) == 8;
    for (const ScanPathEntry& entry : kScanPaths) {
        const ScanPath* path = supportedScanPath(entry.id);
        if (path == nullptr || !path->readsPlan()) continue;
        const FindPattern record(reinterpret_cast<const std::uint8_t*>(pattern.data()),
                                 static_cast<std::uint32_t>(pattern.size()), *path);
        const bool planesFirst =
            planes64 && (entry.id == ScanPathId::Avx512 || entry.id == ScanPathId::Avx512Vbmi2);
        EXPECT_EQ(strategy::handleTables(record.plan, record.length),
                  planesFirst ? strategy::HandleTables::None : strategy::HandleTables::GramSets)
            << entry.name;
    }
}

}  // namespace
}  // namespace seekra
