/* SPDX-License-Identifier: MIT */
#include "search.h"

#include <stdint.h>

size_t seekra_piece_limit = UINT32_MAX;

static const unsigned char *scan_forward(const seekra_pattern *pattern, const unsigned char *text, uint32_t count) {
    if (pattern->handle != NULL) {
        return pattern->ignore_case ? FindIC(pattern->handle, text, count) : Find(pattern->handle, text, count);
    }
    const uint32_t length = (uint32_t)pattern->length;
    return pattern->ignore_case ? FindIC2(pattern->bytes, length, text, count)
                                : Find2(pattern->bytes, length, text, count);
}

static const unsigned char *scan_backward(const seekra_pattern *pattern, const unsigned char *last, uint32_t count) {
    if (pattern->handle != NULL) {
        return pattern->ignore_case ? FindBackwardIC(pattern->handle, last, count)
                                    : FindBackward(pattern->handle, last, count);
    }
    const uint32_t length = (uint32_t)pattern->length;
    return pattern->ignore_case ? FindBackwardIC2(pattern->bytes, length, last, count)
                                : FindBackward2(pattern->bytes, length, last, count);
}

/* Never shorter than the needle, so that every piece moves the search on. */
static size_t piece_length(const seekra_pattern *pattern) {
    return seekra_piece_limit > pattern->length ? seekra_piece_limit : pattern->length;
}

Py_ssize_t seekra_scan_first(const seekra_pattern *pattern, const unsigned char *text, size_t lo, size_t hi) {
    const size_t limit = piece_length(pattern);
    for (;;) {
        const size_t piece = hi - lo < limit ? hi - lo : limit;
        const unsigned char *match = scan_forward(pattern, text + lo, (uint32_t)piece);
        if (match != NULL) return match - text;
        if (lo + piece == hi) return -1;
        /* The next piece takes the last length - 1 bytes of this one again:
         * a match that crosses the boundary lies wholly inside it. */
        lo += piece - (pattern->length - 1);
    }
}

Py_ssize_t seekra_scan_last(const seekra_pattern *pattern, const unsigned char *text, size_t lo, size_t hi) {
    const size_t limit = piece_length(pattern);
    for (;;) {
        const size_t piece = hi - lo < limit ? hi - lo : limit;
        const unsigned char *match = scan_backward(pattern, text + hi - 1, (uint32_t)piece);
        if (match != NULL) return match - text;
        if (hi - piece == lo) return -1;
        hi -= piece - (pattern->length - 1);
    }
}

/* Non-overlapping matches, as bytes.count: each one is looked for after the
 * end of the one before. */
static Py_ssize_t count_matches(const seekra_pattern *pattern, const unsigned char *text, size_t lo, size_t hi,
                                int *out_of_memory) {
    const size_t length = pattern->length;
    seekra_pattern compiled = *pattern;
    Py_ssize_t found = 0;
    while (hi - lo >= length) {
        const Py_ssize_t at = seekra_scan_first(&compiled, text, lo, hi);
        if (at < 0) break;
        found++;
        lo = (size_t)at + length;
        if (compiled.handle == NULL && hi - lo >= length) {
            /* There may be more: compile the needle once for all the scans
             * left, rather than once in each of them. */
            compiled.handle = CreateFindHandle(pattern->bytes, (uint32_t)length);
            if (compiled.handle == NULL) {
                *out_of_memory = 1;
                break;
            }
        }
    }
    if (compiled.handle != pattern->handle) FreeFindHandle(compiled.handle);
    return found;
}

static Py_ssize_t run(seekra_operation operation, const seekra_pattern *pattern, const unsigned char *text,
                      size_t start, size_t end, int *out_of_memory) {
    switch (operation) {
        case SEEKRA_FIND:
            return seekra_scan_first(pattern, text, start, end);
        case SEEKRA_RFIND:
            return seekra_scan_last(pattern, text, start, end);
        case SEEKRA_COUNT:
            break;
    }
    return count_matches(pattern, text, start, end, out_of_memory);
}

PyObject *seekra_answer(seekra_operation operation, const seekra_pattern *pattern, const unsigned char *text,
                        Py_ssize_t start, Py_ssize_t end) {
    const Py_ssize_t span = end - start; /* negative when start lies past end */
    const Py_ssize_t length = (Py_ssize_t)pattern->length;
    if (span < length) return PyLong_FromLong(operation == SEEKRA_COUNT ? 0 : -1);
    if (length == 0) {
        /* The bytes methods find the empty needle at every offset of the
         * region, its end included. */
        switch (operation) {
            case SEEKRA_FIND:
                return PyLong_FromSsize_t(start);
            case SEEKRA_RFIND:
                return PyLong_FromSsize_t(end);
            case SEEKRA_COUNT:
                break;
        }
        return PyLong_FromSsize_t(span + 1);
    }
    if (pattern->length > SEEKRA_LONGEST_NEEDLE) {
        PyErr_Format(PyExc_OverflowError, "seekra searches for needles of at most %zu bytes, not %zd",
                     SEEKRA_LONGEST_NEEDLE, length);
        return NULL;
    }
    int out_of_memory = 0;
    Py_ssize_t result;
    if (span >= SEEKRA_RELEASE_GIL_FROM) {
        Py_BEGIN_ALLOW_THREADS
        result = run(operation, pattern, text, (size_t)start, (size_t)end, &out_of_memory);
        Py_END_ALLOW_THREADS
    } else {
        result = run(operation, pattern, text, (size_t)start, (size_t)end, &out_of_memory);
    }
    if (out_of_memory) return PyErr_NoMemory();
    return PyLong_FromSsize_t(result);
}
