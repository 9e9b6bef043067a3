/* SPDX-License-Identifier: MIT */
#include "needle_cache.h"

#include "finder.h"

/* needle bytes -> its Finder, or None for a needle seen once. Needles met
 * once only are never compiled: compiling for many searches costs about ten
 * one-shot compilations, which a needle searched for once would not repay. */
static PyObject *cache;
/* The needle object last served from the cache and its Finder: a loop that
 * searches for one needle finds it by identity, before any hashing. Both are
 * immutable, so the same object is the same needle. */
static PyObject *last_object, *last_finder;

int seekra_reset_needle_cache(void) {
    Py_CLEAR(last_object);
    Py_CLEAR(last_finder);
    Py_XDECREF(cache);
    cache = PyDict_New();
    return cache != NULL;
}

static void remember_last(PyObject *object, PyObject *finder) {
    Py_XSETREF(last_object, Py_NewRef(object));
    Py_XSETREF(last_finder, Py_NewRef(finder));
}

/* The key a needle is kept under: the bytes object itself, or for an int the
 * one-byte bytes object (one of the interpreter's shared singletons). */
static PyObject *key_of(PyObject *object, const seekra_bytes *needle) {
    if (PyBytes_CheckExact(object)) return Py_NewRef(object);
    if (needle->bytes == &needle->byte) return PyBytes_FromStringAndSize((const char *)needle->bytes, 1);
    return NULL;
}

/* Makes room for one more needle by forgetting the oldest. */
static int make_room(void) {
    if (PyDict_GET_SIZE(cache) < SEEKRA_CACHED_NEEDLES) return 1;
    Py_ssize_t position = 0;
    PyObject *oldest, *value;
    if (!PyDict_Next(cache, &position, &oldest, &value)) return 1;
    Py_INCREF(oldest);
    const int deleted = PyDict_DelItem(cache, oldest);
    Py_DECREF(oldest);
    return deleted == 0;
}

PyObject *seekra_cached_finder(PyObject *object, const seekra_bytes *needle) {
    if (object == last_object) return Py_NewRef(last_finder);
    if (needle->length > SEEKRA_CACHED_NEEDLE_LONGEST) return NULL;
    PyObject *key = key_of(object, needle);
    if (key == NULL) return NULL;
    PyObject *kept = PyDict_GetItemWithError(cache, key);
    PyObject *result = NULL;
    if (kept != NULL && kept != Py_None) {
        result = Py_NewRef(kept); /* held through the search: another thread may evict it */
    } else if (!PyErr_Occurred()) {
        PyObject *entry = kept == NULL ? Py_NewRef(Py_None) : seekra_compile_finder(key);
        if (entry != NULL && (kept != NULL || make_room()) && PyDict_SetItem(cache, key, entry) == 0) {
            result = entry == Py_None ? NULL : Py_NewRef(entry);
        }
        Py_XDECREF(entry);
    }
    Py_DECREF(key);
    if (result != NULL) remember_last(object, result);
    return result;
}
