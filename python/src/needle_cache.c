/* SPDX-License-Identifier: MIT */
#include "needle_cache.h"

#include "finder.h"

/* needle bytes -> its Finder, or None for a needle seen once. Needles met
 * once only are never compiled: compiling for many searches costs about ten
 * one-shot compilations, which a needle searched for once would not repay. */
static PyObject *cache;
/* The cache's keys in the order they came, a ring: the slot after the newest
 * holds the oldest, the next to be forgotten. */
static PyObject *order[SEEKRA_CACHED_NEEDLES];
static size_t next_slot;
/* The needle object last served from the cache and its Finder: a loop that
 * searches for one needle finds it by identity, before any hashing. Both are
 * immutable, so the same object is the same needle. */
static PyObject *last_object, *last_finder;

int seekra_reset_needle_cache(void) {
    Py_CLEAR(last_object);
    Py_CLEAR(last_finder);
    for (size_t slot = 0; slot < SEEKRA_CACHED_NEEDLES; slot++) Py_CLEAR(order[slot]);
    next_slot = 0;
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

/* Enters a needle not in the cache, forgetting the oldest when it is full. */
static int add_needle(PyObject *key) {
    PyObject *oldest = order[next_slot];
    if (oldest != NULL && PyDict_DelItem(cache, oldest) < 0) return 0;
    if (PyDict_SetItem(cache, key, Py_None) < 0) {
        order[next_slot] = NULL;
        Py_XDECREF(oldest);
        return 0;
    }
    order[next_slot] = Py_NewRef(key);
    Py_XDECREF(oldest);
    next_slot = (next_slot + 1) % SEEKRA_CACHED_NEEDLES;
    return 1;
}

/* Compiles a needle seen before. The GIL is let go while it compiles, and
 * another thread may forget the needle meanwhile: the Finder then serves this
 * one search and is not kept, so that every key keeps its place in the ring. */
static PyObject *compile_needle(PyObject *key) {
    PyObject *finder = seekra_compile_finder(key);
    if (finder == NULL) return NULL;
    const int kept = PyDict_Contains(cache, key);
    if (kept < 0 || (kept == 1 && PyDict_SetItem(cache, key, finder) < 0)) {
        Py_DECREF(finder);
        return NULL;
    }
    return finder;
}

PyObject *seekra_cached_finder(PyObject *object, const seekra_bytes *needle) {
    if (object == last_object) return Py_NewRef(last_finder);
    if (needle->length > SEEKRA_CACHED_NEEDLE_LONGEST) return NULL;
    PyObject *key = key_of(object, needle);
    if (key == NULL) return NULL;
    PyObject *result = NULL;
    PyObject *kept = PyDict_GetItemWithError(cache, key);
    if (kept != NULL && kept != Py_None) {
        result = Py_NewRef(kept); /* held through the search: another thread may forget it */
    } else if (kept == Py_None) {
        result = compile_needle(key);
    } else if (!PyErr_Occurred()) {
        add_needle(key); /* searched one-shot this time */
    }
    Py_DECREF(key);
    if (result != NULL) remember_last(object, result);
    return result;
}
