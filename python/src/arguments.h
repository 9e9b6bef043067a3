/* SPDX-License-Identifier: MIT */
/*
 * Reading a call's arguments the way the bytes methods read theirs: names
 * matched without building a dict, slice bounds clipped as slices clip them,
 * and buffers taken as views, never copied. Every call parses its own
 * arguments here, so that a search on a tiny buffer costs little more than
 * the search.
 */
#ifndef SEEKRA_PYTHON_ARGUMENTS_H
#define SEEKRA_PYTHON_ARGUMENTS_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#define SEEKRA_MAX_ARGUMENTS 5

/* A function's parameters: the first `positional` may come by position, the
 * first `required` must come, the rest are keyword-only. */
typedef struct {
    const char *function;
    const char *names[SEEKRA_MAX_ARGUMENTS + 1]; /* NULL after the last */
    int positional;
    int required;
    PyObject *keys[SEEKRA_MAX_ARGUMENTS]; /* the names, interned once */
} seekra_signature;

/* Interns the names; called once, when the module is made. 0 on failure. */
int seekra_intern_signature(seekra_signature *signature);

/* Fills slots[0 .. count-1] from a vectorcall's arguments (NULL for an
 * argument not given). Returns 0 with a TypeError set when they do not fit. */
int seekra_parse_arguments(const seekra_signature *signature, PyObject *const *args, Py_ssize_t nargs,
                           PyObject *kwnames, PyObject **slots);

/* A slice bound: None or NULL leaves *bound as it is; an object with
 * __index__ gives its value, clipped to Py_ssize_t. 0 with TypeError set for
 * anything else. */
int seekra_slice_bound(PyObject *object, Py_ssize_t *bound);

/* The bytes methods' bounds rules over a sequence of `length` items: negative
 * bounds count from the end, then clip at 0, and `end` clips at `length`.
 * `start` may stay beyond `end` (the region is then empty and nothing, not
 * even an empty needle, is found in it). */
void seekra_adjust_bounds(Py_ssize_t *start, Py_ssize_t *end, Py_ssize_t length);

/* Bytes borrowed from a Python object for the length of a call. Holding the
 * view keeps the object alive and unresizable while the GIL is released. */
typedef struct {
    const unsigned char *bytes;
    Py_ssize_t length;
    Py_buffer view;      /* view.obj is NULL when no view was taken */
    unsigned char byte;  /* the storage of a needle given as an int */
} seekra_bytes;

/* A haystack: any C-contiguous buffer of one-byte items. TypeError for
 * anything else: a str, an object with no buffer, a strided buffer, items
 * wider than a byte. `function` names the caller in the message. */
int seekra_get_haystack(PyObject *object, seekra_bytes *out, const char *function);
/* A needle: any C-contiguous buffer (its bytes, whatever its items), or an int
 * in range(256), as the bytes methods take it. */
int seekra_get_needle(PyObject *object, seekra_bytes *out, const char *function);
void seekra_release_bytes(seekra_bytes *bytes);

#endif /* SEEKRA_PYTHON_ARGUMENTS_H */
