/* SPDX-License-Identifier: MIT */
/*
 * The bytes methods' find, rfind and count over seekra's scans: the answers
 * for empty needles, regions of any size cut into pieces the library's 32-bit
 * counts can name, counting by repeated scans, and the GIL released around
 * every search long enough to repay it.
 */
#ifndef SEEKRA_PYTHON_SEARCH_H
#define SEEKRA_PYTHON_SEARCH_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <seekra.h>
#include <stddef.h>

/* A needle ready to be searched for. */
typedef struct {
    const unsigned char *bytes;
    size_t length;
    FindHandle handle; /* NULL: every scan compiles the needle anew (one-shot) */
    int ignore_case;
} seekra_pattern;

typedef enum { SEEKRA_FIND, SEEKRA_RFIND, SEEKRA_COUNT } seekra_operation;

/* A region at least this long is searched with the GIL released. Releasing
 * and taking it back costs about as much as scanning 2-3 KB (43 ns, against
 * 216 ns for a Finder's search of 8 KB of English), and below this the
 * search is over before another thread would get far. */
#define SEEKRA_RELEASE_GIL_FROM 8192

/* The longest needle the library compiles. */
#define SEEKRA_LONGEST_NEEDLE ((size_t)UINT32_MAX)

/* The bytes method's answer for text[start:end], bounds already adjusted
 * (start may exceed end): an int, or NULL with an exception set
 * (OverflowError for a needle longer than the library takes that fits the
 * region, MemoryError when the needle cannot be compiled). */
PyObject *seekra_answer(seekra_operation operation, const seekra_pattern *pattern, const unsigned char *text,
                        Py_ssize_t start, Py_ssize_t end);

/* The lowest offset of a match inside text[lo:hi], or -1; the highest for
 * seekra_scan_last. The caller sees that 0 < length <= hi - lo and that the
 * needle is no longer than SEEKRA_LONGEST_NEEDLE. Called with or without the
 * GIL. */
Py_ssize_t seekra_scan_first(const seekra_pattern *pattern, const unsigned char *text, size_t lo, size_t hi);
Py_ssize_t seekra_scan_last(const seekra_pattern *pattern, const unsigned char *text, size_t lo, size_t hi);

/* The longest piece handed to one scan: the library's largest count, lowered
 * only by the tests, to reach the piece boundaries over small buffers. */
extern size_t seekra_piece_limit;

#endif /* SEEKRA_PYTHON_SEARCH_H */
