// SPDX-License-Identifier: MIT
// The AVX-512BW scan paths: the vector scans over 512-bit vectors, and over
// 256-bit vectors with the same masks and masked loads. Built with AVX-512
// flags, reached only when the CPU and the operating system support AVX-512BW
// and VL. The VBMI2 path is the 512-bit one over the VBMI2 trait, whose bit
// planes are tested by funnel shifts (funnel_shift_planes.h) and whose group
// sets are looked up in vector registers (vector_group_lookups.h); only a
// 64-bit build has those, and only it builds the path. Its unplanned scans
// are the 512-bit path's: a short region reaches neither.
#include "avx512_trait.h"

#include "../vector/vector_scan.h"

namespace seekra {

const ScanPath kAvx512UnplannedPath = vector::unplannedScanPath<x86::Avx512>("avx512_unplanned");
const ScanPath kAvx512YmmUnplannedPath = vector::unplannedScanPath<x86::Avx512Ymm>("avx512_256_unplanned");
const ScanPath kAvx512ScanPath = vector::vectorScanPath<x86::Avx512>(ScanPathId::Avx512, kAvx512UnplannedPath);
const ScanPath kAvx512YmmScanPath =
    vector::vectorScanPath<x86::Avx512Ymm>(ScanPathId::Avx512Ymm, kAvx512YmmUnplannedPath);
#if defined(__x86_64__)
const ScanPath kAvx512Vbmi2ScanPath =
    vector::vectorScanPath<x86::Avx512Vbmi2>(ScanPathId::Avx512Vbmi2, kAvx512UnplannedPath);
#endif

}  // namespace seekra
