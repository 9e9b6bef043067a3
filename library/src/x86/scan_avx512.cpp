// SPDX-License-Identifier: MIT
// The AVX-512BW scan paths: the vector scans over 512-bit vectors, and over
// 256-bit vectors with the same masks and masked loads. Built with AVX-512
// flags, reached only when the CPU and the operating system support AVX-512BW
// and VL. The VBMI2 path is the 512-bit one with its bit planes tested by
// funnel shifts (funnel_shift_planes.h) and its group sets looked up in
// vector registers (vector_group_lookups.h).
#include "avx512_trait.h"

#include "../vector/vector_scan.h"

namespace seekra {

const ScanPath kAvx512UnplannedPath = vector::unplannedScanPath<x86::Avx512>("avx512_unplanned");
const ScanPath kAvx512YmmUnplannedPath = vector::unplannedScanPath<x86::Avx512Ymm>("avx512_256_unplanned");
const ScanPath kAvx512ScanPath = vector::vectorScanPath<x86::Avx512>("avx512", kAvx512UnplannedPath);
const ScanPath kAvx512YmmScanPath = vector::vectorScanPath<x86::Avx512Ymm>("avx512_256", kAvx512YmmUnplannedPath);

namespace {

constexpr ScanPath withVbmi2Builds(ScanPath path) {
    path.bitPlanes.funnelShifts = path.bitPlanes.most != 0;
    path.vectorGroupLookups = true;
    return path;
}

}  // namespace

const ScanPath kAvx512Vbmi2ScanPath =
    withVbmi2Builds(vector::vectorScanPath<x86::Avx512>("avx512_vbmi2", kAvx512UnplannedPath));

}  // namespace seekra
