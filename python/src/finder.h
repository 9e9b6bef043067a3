/* SPDX-License-Identifier: MIT */
/*
 * seekra.Finder, a needle compiled once into a search handle, and the
 * iterators over its matches.
 */
#ifndef SEEKRA_PYTHON_FINDER_H
#define SEEKRA_PYTHON_FINDER_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "search.h"

extern PyTypeObject seekra_FinderType;
extern PyTypeObject seekra_MatchIteratorType;

/* A Finder for an exact bytes needle, exact comparison; NULL with an
 * exception set on failure. */
PyObject *seekra_compile_finder(PyObject *needle);
/* What a Finder searches with. */
const seekra_pattern *seekra_finder_pattern(PyObject *finder);

/* Readies both types and their method signatures. 0 on failure. */
int seekra_prepare_finder_types(void);

#endif /* SEEKRA_PYTHON_FINDER_H */
