// SPDX-License-Identifier: MIT
// The avx2 scan path: the vector scans over the Avx2 trait. Built with -mavx2,
// reached only when the CPU and the operating system support AVX2.
#include "avx2_trait.h"

#include "../vector/vector_scan.h"

namespace seekra {

const ScanPath kAvx2UnplannedPath = vector::unplannedScanPath<x86::Avx2>("avx2_unplanned");
const ScanPath kAvx2ScanPath = vector::vectorScanPath<x86::Avx2>(ScanPathId::Avx2, kAvx2UnplannedPath);

}  // namespace seekra
