// SPDX-License-Identifier: MIT
// The neon scan path: the vector scans over the Neon trait. NEON (Advanced
// SIMD) is part of every AArch64 CPU, so the path needs no run-time check.
#include "neon_trait.h"

#include "../vector/vector_scan.h"

namespace seekra {

const ScanPath kNeonUnplannedPath = vector::unplannedScanPath<arm64::Neon>("neon_unplanned");
const ScanPath kNeonScanPath = vector::vectorScanPath<arm64::Neon>(ScanPathId::Neon, kNeonUnplannedPath);

}  // namespace seekra
