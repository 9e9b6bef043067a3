/* SPDX-License-Identifier: MIT */
/*
 * seekra._seekra: find, rfind and count as functions, and the Finder type.
 *
 * Written against CPython's own C API, with vectorcall (METH_FASTCALL) entry
 * points and argument parsing of its own, because the binding's cost is the
 * whole cost of a call on a short haystack. Measured on a 16-byte haystack
 * (Debian's Python 3.11, one AMD EPYC core): bytes.find 67 ns a call,
 * Finder.find here 58 ns; the same Finder.find bound with Debian's pybind11
 * 2.10 (taking a py::buffer) 336 ns, and a pybind11 one-shot find 513 ns.
 */
#include "arguments.h"
#include "docs.h"
#include "finder.h"
#include "needle_cache.h"
#include "search.h"

#include <seekra_version.h>

enum { HAYSTACK, NEEDLE, START, END, IGNORE_CASE, SEARCH_ARGUMENTS };

#define SEARCH_SIGNATURE(name) {name, {"haystack", "needle", "start", "end", "ignore_case", NULL}, 4, 2, {NULL}}

static seekra_signature find_signature = SEARCH_SIGNATURE("find");
static seekra_signature rfind_signature = SEARCH_SIGNATURE("rfind");
static seekra_signature count_signature = SEARCH_SIGNATURE("count");

static PyObject *search(seekra_operation operation, const seekra_signature *signature, PyObject *const *args,
                        Py_ssize_t nargs, PyObject *kwnames) {
    PyObject *slots[SEARCH_ARGUMENTS];
    if (!seekra_parse_arguments(signature, args, nargs, kwnames, slots)) return NULL;
    Py_ssize_t start = 0, end = PY_SSIZE_T_MAX;
    if (!seekra_slice_bound(slots[START], &start) || !seekra_slice_bound(slots[END], &end)) return NULL;
    int ignore_case = 0;
    if (slots[IGNORE_CASE] != NULL && (ignore_case = PyObject_IsTrue(slots[IGNORE_CASE])) < 0) return NULL;
    seekra_bytes haystack, needle;
    if (!seekra_get_haystack(slots[HAYSTACK], &haystack, signature->function)) return NULL;
    if (!seekra_get_needle(slots[NEEDLE], &needle, signature->function)) {
        seekra_release_bytes(&haystack);
        return NULL;
    }
    seekra_adjust_bounds(&start, &end, haystack.length);
    seekra_pattern pattern = {needle.bytes, (size_t)needle.length, NULL, ignore_case};
    PyObject *finder = NULL;
    PyObject *result = NULL;
    /* Only a search that will scan needs the needle compiled. */
    if (needle.length > 0 && end - start >= needle.length) {
        finder = seekra_cached_finder(slots[NEEDLE], &needle);
        if (finder == NULL && PyErr_Occurred()) goto done;
        if (finder != NULL) {
            pattern = *seekra_finder_pattern(finder);
            pattern.ignore_case = ignore_case; /* one handle serves both comparisons */
        }
    }
    result = seekra_answer(operation, &pattern, haystack.bytes, start, end);
done:
    Py_XDECREF(finder);
    seekra_release_bytes(&needle);
    seekra_release_bytes(&haystack);
    return result;
}

static PyObject *seekra_find(PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    (void)module;
    return search(SEEKRA_FIND, &find_signature, args, nargs, kwnames);
}
static PyObject *seekra_rfind(PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    (void)module;
    return search(SEEKRA_RFIND, &rfind_signature, args, nargs, kwnames);
}
static PyObject *seekra_count(PyObject *module, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    (void)module;
    return search(SEEKRA_COUNT, &count_signature, args, nargs, kwnames);
}

/* For the tests alone: scans see pieces of at most `limit` bytes, so that the
 * pieces' overlaps are reached without a buffer of 4 GiB. */
static PyObject *seekra_set_piece_limit(PyObject *module, PyObject *argument) {
    (void)module;
    const Py_ssize_t limit = PyLong_AsSsize_t(argument);
    if (limit == -1 && PyErr_Occurred()) return NULL;
    if (limit < 1 || (size_t)limit > UINT32_MAX) {
        return PyErr_Format(PyExc_ValueError, "a piece limit lies in 1 .. %lu", (unsigned long)UINT32_MAX);
    }
    const size_t previous = seekra_piece_limit;
    seekra_piece_limit = (size_t)limit;
    return PyLong_FromSize_t(previous);
}

PyDoc_STRVAR(find_doc, SEEKRA_DOC_FUNCTION("find", SEEKRA_DOC_FIND_RESULT));
PyDoc_STRVAR(rfind_doc, SEEKRA_DOC_FUNCTION("rfind", SEEKRA_DOC_RFIND_RESULT));
PyDoc_STRVAR(count_doc, SEEKRA_DOC_FUNCTION("count", SEEKRA_DOC_COUNT_RESULT));

#define FAST_FUNCTION(name) \
    {#name, (PyCFunction)(void (*)(void))seekra_##name, METH_FASTCALL | METH_KEYWORDS, name##_doc}

static PyMethodDef module_functions[] = {
    FAST_FUNCTION(find),
    FAST_FUNCTION(rfind),
    FAST_FUNCTION(count),
    {"_set_piece_limit", seekra_set_piece_limit, METH_O,
     "_set_piece_limit(limit, /)\n--\n\nTests only: the longest piece one scan is given (4294967295, the "
     "library's largest count, unless set). Returns the previous limit."},
    {NULL, NULL, 0, NULL},
};

static struct PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT, "seekra._seekra", SEEKRA_DOC_MODULE, -1, module_functions, NULL, NULL, NULL, NULL,
};

PyMODINIT_FUNC PyInit__seekra(void) {
    seekra_signature *signatures[] = {&find_signature, &rfind_signature, &count_signature};
    for (size_t i = 0; i < sizeof signatures / sizeof signatures[0]; i++) {
        if (!seekra_intern_signature(signatures[i])) return NULL;
    }
    if (!seekra_prepare_finder_types() || !seekra_reset_needle_cache()) return NULL;
    PyObject *module = PyModule_Create(&module_definition);
    if (module == NULL) return NULL;
    if (PyModule_AddObjectRef(module, "Finder", (PyObject *)&seekra_FinderType) < 0 ||
        PyModule_AddObjectRef(module, "MatchIterator", (PyObject *)&seekra_MatchIteratorType) < 0 ||
        PyModule_AddStringConstant(module, "__version__", SEEKRA_VERSION_STRING) < 0) {
        Py_DECREF(module);
        return NULL;
    }
    return module;
}
