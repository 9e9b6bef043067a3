// SPDX-License-Identifier: MIT
// Where the vector scans overrule the compiler's inlining.
#pragma once

// For the few helpers that take a filter's vectors and that the compiler,
// judging by size, would otherwise call: the vectors would then go through
// memory on every call (counting "you" over English, 19 ns a match rather
// than 29).
#define SEEKRA_ALWAYS_INLINE __attribute__((always_inline)) inline
// For what the entry points hand a search to and should not take into their
// own frame: a search that builds a table on the stack for itself (the frame
// would hold it on every call, and on Windows probe each of its pages), and
// the byte scans (the entry's prologue would run before every one of them).
#define SEEKRA_NEVER_INLINE __attribute__((noinline))
