// The avx512 scan path: the vector scans over the Avx512 trait. Built with
// AVX-512 flags, reached only when the CPU and the operating system support
// AVX-512BW and VL.
#include "avx512_trait.h"

namespace seekra {

const ScanPath kAvx512ScanPath = vector::vectorScanPath<x86::Avx512>("avx512");

}  // namespace seekra
