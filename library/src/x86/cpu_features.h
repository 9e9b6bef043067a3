// SPDX-License-Identifier: MIT
// What the running x86 CPU, and the operating system under it, let the scans
// use. Read from CPUID and XCR0 directly, in 32-bit and 64-bit builds alike,
// so that the answer does not depend on what a compiler's runtime checks: a
// wide register set counts only when the operating system saves it (XCR0), as
// a CPU may support AVX2 or AVX-512 under a system that does not.
#pragma once

#include <cstddef>

#include "../cpu_feature_set.h"

namespace seekra::x86 {

// Each wider set implies the narrower ones: AVX-512 VBMI2 counts only with
// AVX-512BW, and that only with AVX2.
CpuFeatures cpuFeatures() noexcept;

// The size of the CPU's largest data or unified cache (its last level, shared
// by its cores or by a group of them), from CPUID's cache descriptions; 0
// where the CPU does not describe its caches that way.
std::size_t lastLevelCacheBytes() noexcept;

}  // namespace seekra::x86
