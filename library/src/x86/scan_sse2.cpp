// SPDX-License-Identifier: MIT
// The sse2 scan path: the vector scans over the Sse2 trait. SSE2 is part of
// every x86-64 CPU; 32-bit builds check for it.
#include "sse2_trait.h"

#include "../vector/vector_scan.h"

namespace seekra {

const ScanPath kSse2UnplannedPath = vector::unplannedScanPath<x86::Sse2>("sse2_unplanned");
const ScanPath kSse2ScanPath = vector::vectorScanPath<x86::Sse2>(ScanPathId::Sse2, kSse2UnplannedPath);

}  // namespace seekra
