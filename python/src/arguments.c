/* SPDX-License-Identifier: MIT */
#include "arguments.h"

int seekra_intern_signature(seekra_signature *signature) {
    for (int i = 0; signature->names[i] != NULL; i++) {
        signature->keys[i] = PyUnicode_InternFromString(signature->names[i]);
        if (signature->keys[i] == NULL) return 0;
    }
    return 1;
}

static int count_names(const seekra_signature *signature) {
    int count = 0;
    while (signature->names[count] != NULL) count++;
    return count;
}

/* A keyword's slot, or -1. Names in calls are interned string constants, so
 * the identity test nearly always settles it. */
static int slot_of(const seekra_signature *signature, int count, PyObject *key) {
    for (int i = 0; i < count; i++) {
        if (key == signature->keys[i]) return i;
    }
    for (int i = 0; i < count; i++) {
        if (PyUnicode_Compare(key, signature->keys[i]) == 0) return i;
    }
    return -1;
}

int seekra_parse_arguments(const seekra_signature *signature, PyObject *const *args, Py_ssize_t nargs,
                           PyObject *kwnames, PyObject **slots) {
    const int count = count_names(signature);
    if (nargs > signature->positional) {
        PyErr_Format(PyExc_TypeError, "%s() takes at most %d positional arguments (%zd given)", signature->function,
                     signature->positional, nargs);
        return 0;
    }
    for (int i = 0; i < count; i++) slots[i] = i < nargs ? args[i] : NULL;
    const Py_ssize_t keywords = kwnames == NULL ? 0 : PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t k = 0; k < keywords; k++) {
        PyObject *key = PyTuple_GET_ITEM(kwnames, k);
        const int slot = slot_of(signature, count, key);
        if (slot < 0) {
            PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", signature->function, key);
            return 0;
        }
        if (slots[slot] != NULL) {
            PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", signature->function,
                         signature->names[slot]);
            return 0;
        }
        slots[slot] = args[nargs + k];
    }
    for (int i = 0; i < signature->required; i++) {
        if (slots[i] == NULL) {
            PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s' (pos %d)", signature->function,
                         signature->names[i], i + 1);
            return 0;
        }
    }
    return 1;
}

int seekra_slice_bound(PyObject *object, Py_ssize_t *bound) {
    if (object == NULL || object == Py_None) return 1;
    if (!PyIndex_Check(object)) {
        PyErr_SetString(PyExc_TypeError, "slice indices must be integers or None or have an __index__ method");
        return 0;
    }
    /* No exception type: a value past Py_ssize_t clips, as in a slice. */
    const Py_ssize_t value = PyNumber_AsSsize_t(object, NULL);
    if (value == -1 && PyErr_Occurred()) return 0;
    *bound = value;
    return 1;
}

void seekra_adjust_bounds(Py_ssize_t *start, Py_ssize_t *end, Py_ssize_t length) {
    if (*end > length) {
        *end = length;
    } else if (*end < 0) {
        *end += length;
        if (*end < 0) *end = 0;
    }
    if (*start < 0) {
        *start += length;
        if (*start < 0) *start = 0;
    }
}

static void borrow_bytes_object(PyObject *object, seekra_bytes *out) {
    out->bytes = (const unsigned char *)PyBytes_AS_STRING(object);
    out->length = PyBytes_GET_SIZE(object);
    out->view.obj = NULL;
}

/* A view with its shape, strides and format, so that what is wrong with a
 * buffer can be said rather than left to the exporter's own error. */
static int take_view(PyObject *object, seekra_bytes *out, const char *function, const char *role) {
    if (PyObject_GetBuffer(object, &out->view, PyBUF_RECORDS_RO) < 0) {
        out->view.obj = NULL;
        if (!PyErr_ExceptionMatches(PyExc_BufferError)) return 0;
        /* The exporter refused the request: say why in the bytes methods'
         * error type, with its own words. */
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_Format(PyExc_TypeError, "%s() %s must be a C-contiguous buffer of bytes: %S", function, role,
                     value != NULL ? value : Py_None);
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
        return 0;
    }
    if (!PyBuffer_IsContiguous(&out->view, 'C')) {
        PyErr_Format(PyExc_TypeError,
                     "%s() %s must be a C-contiguous buffer; this %.100s is strided (copy it with bytes(), or "
                     "search the contiguous buffer it views)",
                     function, role, Py_TYPE(object)->tp_name);
        seekra_release_bytes(out);
        return 0;
    }
    out->bytes = (const unsigned char *)out->view.buf;
    out->length = out->view.len;
    return 1;
}

int seekra_get_haystack(PyObject *object, seekra_bytes *out, const char *function) {
    if (PyBytes_CheckExact(object)) {
        /* Immutable, and the caller's reference outlives the call. */
        borrow_bytes_object(object, out);
        return 1;
    }
    if (!PyObject_CheckBuffer(object)) {
        PyErr_Format(PyExc_TypeError, "%s() haystack must be a bytes-like object, not '%.100s'", function,
                     Py_TYPE(object)->tp_name);
        out->view.obj = NULL;
        return 0;
    }
    if (!take_view(object, out, function, "haystack")) return 0;
    if (out->view.itemsize != 1) {
        PyErr_Format(PyExc_TypeError,
                     "%s() haystack must be a buffer of single bytes; this %.100s holds items of %zd bytes "
                     "(format '%s'): search memoryview(haystack).cast('B') for its bytes",
                     function, Py_TYPE(object)->tp_name, out->view.itemsize,
                     out->view.format != NULL ? out->view.format : "B");
        seekra_release_bytes(out);
        return 0;
    }
    return 1;
}

int seekra_get_needle(PyObject *object, seekra_bytes *out, const char *function) {
    if (PyBytes_CheckExact(object)) {
        borrow_bytes_object(object, out);
        return 1;
    }
    if (PyObject_CheckBuffer(object)) return take_view(object, out, function, "needle");
    out->view.obj = NULL;
    if (!PyIndex_Check(object)) {
        PyErr_Format(PyExc_TypeError, "%s() needle must be a bytes-like object or an int in range(256), not '%.100s'",
                     function, Py_TYPE(object)->tp_name);
        return 0;
    }
    const Py_ssize_t value = PyNumber_AsSsize_t(object, NULL);
    if (value == -1 && PyErr_Occurred()) return 0;
    if (value < 0 || value > 255) {
        PyErr_SetString(PyExc_ValueError, "byte must be in range(0, 256)");
        return 0;
    }
    out->byte = (unsigned char)value;
    out->bytes = &out->byte;
    out->length = 1;
    return 1;
}

void seekra_release_bytes(seekra_bytes *bytes) {
    if (bytes->view.obj != NULL) PyBuffer_Release(&bytes->view);
}
