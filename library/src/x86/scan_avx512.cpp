// SPDX-License-Identifier: MIT
// The two AVX-512BW scan paths: the vector scans over 512-bit vectors, and over
// 256-bit vectors with the same masks and masked loads. Built with AVX-512
// flags, reached only when the CPU and the operating system support AVX-512BW
// and VL.
#include "avx512_trait.h"

namespace seekra {

const ScanPath kAvx512UnplannedPath = vector::unplannedScanPath<x86::Avx512>("avx512_unplanned");
const ScanPath kAvx512YmmUnplannedPath = vector::unplannedScanPath<x86::Avx512Ymm>("avx512_256_unplanned");
const ScanPath kAvx512ScanPath = vector::vectorScanPath<x86::Avx512>("avx512", kAvx512UnplannedPath);
const ScanPath kAvx512YmmScanPath = vector::vectorScanPath<x86::Avx512Ymm>("avx512_256", kAvx512YmmUnplannedPath);

}  // namespace seekra
