// SPDX-License-Identifier: MIT
// Where the vector scans overrule the compiler's inlining.
#pragma once

// For the few helpers that take a filter's vectors and that the compiler,
// judging by size, would otherwise call: the vectors would then go through
// memory on every call.
#define SEEKRA_ALWAYS_INLINE __attribute__((always_inline)) inline
// The same for the lambdas that make up a filter scan's loop: whether the
// compiler inlined them otherwise changed with how many callers the scan
// had, and not inlined they ran at about half the speed.
#define SEEKRA_INLINE_LAMBDA __attribute__((always_inline))
// For what the entry points hand a search to and should not take into their
// own frame: a search that builds a table on the stack for itself (the frame
// would hold it on every call, and on Windows probe each of its pages), and
// the byte scans (the entry's prologue would run before every one of them).
#define SEEKRA_NEVER_INLINE __attribute__((noinline))
// For the group-set scan forwards, whose loop a long search spends its time
// in: where the linker happened to place it moved it by a tenth
// (bench/README.md, "A floor for every input").
#define SEEKRA_CACHE_LINE_ALIGNED __attribute__((aligned(64)))
