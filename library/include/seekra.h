// SPDX-License-Identifier: MIT
/*
 * seekra: find a byte pattern in a region of memory, forwards (first
 * occurrence) or backwards (last occurrence), exactly or with ASCII
 * case-insensitive comparison.
 *
 * Conventions shared by every function below:
 *
 *  - Counts are unsigned 32-bit byte counts; every count from 0 to
 *    0xFFFFFFFF is valid.
 *  - A forward search is given the region's FIRST byte and its count: the
 *    region is text[0] .. text[count - 1].
 *  - A backward search is given the region's LAST byte (that byte itself, not
 *    the one after it) and its count: the region is end[1 - count] .. end[0].
 *    To search a whole buffer of N bytes at buf backwards, pass buf + N - 1
 *    and N.
 *  - The result is a pointer to the first (lowest) byte of the match inside
 *    the caller's region, or NULL. The whole match lies inside the region.
 *    A forward search returns the occurrence that starts lowest, a backward
 *    search the one that starts highest.
 *  - NULL is returned when there is no occurrence, when the pattern is longer
 *    than the region (a region of 0 bytes included), and when the library
 *    cannot allocate its compiled pattern. The three cannot be told apart.
 *  - An empty pattern (length 0, or a NUL-terminated pattern whose first byte
 *    is zero) matches nothing: every search returns NULL and reads no byte of
 *    the region.
 *  - A NULL pointer where bytes are expected (a pattern of nonzero length, a
 *    NUL-terminated pattern, a region of nonzero count) makes the search
 *    return NULL without reading anything, and CreateFindHandle return NULL.
 *  - Zero bytes are ordinary data in patterns given with a length and in every
 *    region; only the functions ending in 3 stop their pattern at its first
 *    zero byte.
 *  - Case-insensitive ("IC") comparison folds only the ASCII letters a-z onto
 *    A-Z. Every other byte, 0x80..0xFF included, matches only itself. No
 *    locale setting changes this.
 *  - No byte outside the given pattern and region is ever read, and the
 *    library keeps no pointer to either after the call returns.
 *  - Every function may be called from any number of threads at once.
 *  - A region of count 0 is never read: any text or end pointer is accepted
 *    for it, NULL included, and the search returns NULL.
 *
 * Cost:
 *
 *  - Every search takes time linear in the region's count in the worst case,
 *    whatever the pattern and the bytes: a scan that meets input built to
 *    slow it down finishes with a linear-time algorithm over the same
 *    compiled pattern, with the same result.
 *  - A one-shot call (the functions ending in 2 or 3) builds a compiled
 *    pattern (two copies of the pattern and four 256-entry tables, in time
 *    linear in the pattern's length), searches and frees it, on every call.
 *    A handle pays that build once, in CreateFindHandle: search through a
 *    handle when one pattern is searched for more than once.
 */
#ifndef SEEKRA_H
#define SEEKRA_H

#include <stdint.h>

#if defined(_WIN32)
#define SEEKRA_API
#elif defined(__GNUC__)
#define SEEKRA_API __attribute__((visibility("default")))
#else
#define SEEKRA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One-shot forward searches: compile the pattern, scan, release. */

/* First occurrence of pattern[0 .. patternLength-1] in text[0 .. count-1]. */
SEEKRA_API void* Find2(const void* pattern, uint32_t patternLength,
                       const void* text, uint32_t count);
/* As Find2, comparing ASCII letters without regard to case. */
SEEKRA_API void* FindIC2(const void* pattern, uint32_t patternLength,
                         const void* text, uint32_t count);
/* As Find2, with the pattern's bytes before its first zero byte. */
SEEKRA_API void* Find3(const char* pattern, const void* text, uint32_t count);
/* As FindIC2, with the pattern's bytes before its first zero byte. */
SEEKRA_API void* FindIC3(const char* pattern, const void* text, uint32_t count);

/* One-shot backward searches. `end` is the region's last byte. */

/* Last occurrence of pattern[0 .. patternLength-1] in end[1-count] .. end[0]. */
SEEKRA_API void* FindBackward2(const void* pattern, uint32_t patternLength,
                               const void* end, uint32_t count);
/* As FindBackward2, comparing ASCII letters without regard to case. */
SEEKRA_API void* FindBackwardIC2(const void* pattern, uint32_t patternLength,
                                 const void* end, uint32_t count);
/* As FindBackward2, with the pattern's bytes before its first zero byte. */
SEEKRA_API void* FindBackward3(const char* pattern, const void* end,
                               uint32_t count);
/* As FindBackwardIC2, with the pattern's bytes before its first zero byte. */
SEEKRA_API void* FindBackwardIC3(const char* pattern, const void* end,
                                 uint32_t count);

/*
 * Search handles: compile a pattern once, search with it many times.
 *
 * A FindHandle is an opaque pointer-wide value; NULL is never a live handle.
 * Searches through one handle may run on many threads at once, but
 * FreeFindHandle must not overlap any other call on the same handle.
 */
typedef struct SeekraCompiledPattern* FindHandle;

/*
 * Compiles pattern[0 .. patternLength-1] (zero bytes are data) into a new
 * handle. The pattern is copied: the caller may change or free it as soon as
 * this returns. Returns NULL when memory runs out. A length of 0 gives a live
 * handle whose searches all return NULL.
 */
SEEKRA_API FindHandle CreateFindHandle(const void* pattern,
                                       uint32_t patternLength);
/* Releases a handle. NULL is accepted and ignored. */
SEEKRA_API void FreeFindHandle(FindHandle handle);

/* As Find2 / FindIC2 with the handle's pattern; NULL for a NULL handle. */
SEEKRA_API void* Find(FindHandle handle, const void* text, uint32_t count);
SEEKRA_API void* FindIC(FindHandle handle, const void* text, uint32_t count);
/* As FindBackward2 / FindBackwardIC2 with the handle's pattern; `end` is the
 * region's last byte. NULL for a NULL handle. */
SEEKRA_API void* FindBackward(FindHandle handle, const void* end,
                              uint32_t count);
SEEKRA_API void* FindBackwardIC(FindHandle handle, const void* end,
                                uint32_t count);

#ifdef __cplusplus
}
#endif

#endif /* SEEKRA_H */
