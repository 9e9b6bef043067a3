// SPDX-License-Identifier: MIT
// SEEKRA_ASSERT states an invariant that a read's bounds depend on, at the
// place that relies on it. It is checked in the sanitizer and fuzzing builds
// (SEEKRA_CHECK_INVARIANTS, set by their presets even though their build type
// defines NDEBUG) and compiles to nothing in release builds, where the scans
// must not pay for it.
#pragma once

#if defined(SEEKRA_CHECK_INVARIANTS)
#include <cstdio>
#include <cstdlib>
#define SEEKRA_ASSERT(condition)                                                                   \
    ((condition) ? static_cast<void>(0)                                                          \
                 : (std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition), \
                    std::abort()))
#else
#define SEEKRA_ASSERT(condition) static_cast<void>(0)
#endif
