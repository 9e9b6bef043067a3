/* SPDX-License-Identifier: MIT */
/*
 * The compiled needles behind the find, rfind and count functions. A one-shot
 * search compiles its needle on every call, which costs more than the search
 * of a short haystack: a needle given to the functions again is compiled
 * once into a Finder and kept, as re keeps its compiled patterns.
 */
#ifndef SEEKRA_PYTHON_NEEDLE_CACHE_H
#define SEEKRA_PYTHON_NEEDLE_CACHE_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "arguments.h"

/* A new reference to the Finder kept for this needle (`object` is what the
 * caller passed, `needle` its bytes). NULL with no exception set when the
 * needle is searched one-shot this time: the first time it is seen, or when
 * it is not one the cache keeps (not an exact bytes object or an int, or
 * longer than SEEKRA_CACHED_NEEDLE_LONGEST). NULL with an exception set on
 * failure. */
PyObject *seekra_cached_finder(PyObject *object, const seekra_bytes *needle);

/* Longer needles cost less to compile than to search for in any region
 * that holds them many times over, and their compiled forms take more room. */
#define SEEKRA_CACHED_NEEDLE_LONGEST 256
/* Needles remembered, compiled or seen once; the oldest goes first. */
#define SEEKRA_CACHED_NEEDLES 256

/* The cache made empty: at module creation, and for the tests. */
int seekra_reset_needle_cache(void);

#endif /* SEEKRA_PYTHON_NEEDLE_CACHE_H */
