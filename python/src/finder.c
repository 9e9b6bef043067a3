/* SPDX-License-Identifier: MIT */
#include "finder.h"

#include "arguments.h"
#include "docs.h"
#include "search.h"

typedef struct {
    PyObject_HEAD
    PyObject *needle; /* bytes: what the Finder was made from */
    seekra_pattern pattern;
} FinderObject;

typedef struct {
    PyObject_HEAD
    FinderObject *finder;
    PyObject *owner;         /* the haystack, NULL once exhausted */
    seekra_bytes haystack;   /* its view, held while the iterator may search */
    Py_ssize_t lo, hi;       /* the region still to search; lo may pass hi */
    int backward;
    int running;             /* a thread is inside next(), maybe without the GIL */
} MatchIteratorObject;

/* --- Finder ---------------------------------------------------------------- */

static PyObject *too_long(Py_ssize_t length) {
    return PyErr_Format(PyExc_OverflowError, "seekra compiles needles of at most %zu bytes, not %zd",
                        SEEKRA_LONGEST_NEEDLE, length);
}

/* A Finder that owns `needle` (an exact bytes object no longer than the
 * library compiles; the reference is stolen) and its compiled form. */
static PyObject *finder_from_bytes(PyTypeObject *type, PyObject *needle, int ignore_case) {
    const size_t length = (size_t)PyBytes_GET_SIZE(needle); /* at most SEEKRA_LONGEST_NEEDLE */
    FinderObject *self = (FinderObject *)type->tp_alloc(type, 0);
    if (self == NULL) {
        Py_DECREF(needle);
        return NULL;
    }
    self->needle = needle;
    self->pattern.bytes = (const unsigned char *)PyBytes_AS_STRING(needle);
    self->pattern.length = length;
    self->pattern.ignore_case = ignore_case;
    /* An empty needle is never scanned for (its answers are the bytes
     * methods' own), so it needs no handle. */
    self->pattern.handle = NULL;
    if (length > 0) {
        Py_BEGIN_ALLOW_THREADS
        self->pattern.handle = CreateFindHandle(self->pattern.bytes, (uint32_t)length);
        Py_END_ALLOW_THREADS
        if (self->pattern.handle == NULL) {
            Py_DECREF(self);
            return PyErr_NoMemory();
        }
    }
    return (PyObject *)self;
}

static PyObject *finder_new(PyTypeObject *type, PyObject *args, PyObject *kwargs) {
    static char *keywords[] = {"needle", "ignore_case", NULL};
    PyObject *needle_object;
    int ignore_case = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|$p:Finder", keywords, &needle_object, &ignore_case)) {
        return NULL;
    }
    seekra_bytes needle;
    if (!seekra_get_needle(needle_object, &needle, "Finder")) return NULL;
    if ((size_t)needle.length > SEEKRA_LONGEST_NEEDLE) {
        seekra_release_bytes(&needle);
        return too_long(needle.length);
    }
    PyObject *copy = PyBytes_CheckExact(needle_object)
                         ? Py_NewRef(needle_object)
                         : PyBytes_FromStringAndSize((const char *)needle.bytes, needle.length);
    seekra_release_bytes(&needle);
    if (copy == NULL) return NULL;
    return finder_from_bytes(type, copy, ignore_case);
}

PyObject *seekra_compile_finder(PyObject *needle) {
    return finder_from_bytes(&seekra_FinderType, Py_NewRef(needle), 0);
}

const seekra_pattern *seekra_finder_pattern(PyObject *finder) {
    return &((FinderObject *)finder)->pattern;
}

static void finder_dealloc(FinderObject *self) {
    FreeFindHandle(self->pattern.handle);
    Py_XDECREF(self->needle);
    Py_TYPE(self)->tp_free((PyObject *)self);
}

static PyObject *finder_repr(FinderObject *self) {
    return PyUnicode_FromFormat("seekra.Finder(%R%s)", self->needle,
                                self->pattern.ignore_case ? ", ignore_case=True" : "");
}

/* Every method's arguments: (haystack, start=None, end=None). */
enum { HAYSTACK, START, END, REGION_ARGUMENTS };

/* The region a method was asked to search, its bounds adjusted; 0 with an
 * exception set when the arguments do not fit. */
static int parse_region(const seekra_signature *signature, PyObject *const *args, Py_ssize_t nargs,
                        PyObject *kwnames, PyObject **haystack_object, seekra_bytes *haystack, Py_ssize_t *start,
                        Py_ssize_t *end) {
    PyObject *slots[REGION_ARGUMENTS];
    if (!seekra_parse_arguments(signature, args, nargs, kwnames, slots)) return 0;
    *start = 0;
    *end = PY_SSIZE_T_MAX;
    if (!seekra_slice_bound(slots[START], start) || !seekra_slice_bound(slots[END], end)) return 0;
    if (!seekra_get_haystack(slots[HAYSTACK], haystack, signature->function)) return 0;
    seekra_adjust_bounds(start, end, haystack->length);
    *haystack_object = slots[HAYSTACK];
    return 1;
}

#define REGION_SIGNATURE(name) {name, {"haystack", "start", "end", NULL}, 3, 1, {NULL}}

static seekra_signature find_signature = REGION_SIGNATURE("Finder.find");
static seekra_signature rfind_signature = REGION_SIGNATURE("Finder.rfind");
static seekra_signature count_signature = REGION_SIGNATURE("Finder.count");
static seekra_signature finditer_signature = REGION_SIGNATURE("Finder.finditer");
static seekra_signature rfinditer_signature = REGION_SIGNATURE("Finder.rfinditer");

static PyObject *answer(seekra_operation operation, const seekra_signature *signature, FinderObject *self,
                        PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    PyObject *haystack_object;
    seekra_bytes haystack;
    Py_ssize_t start, end;
    if (!parse_region(signature, args, nargs, kwnames, &haystack_object, &haystack, &start, &end)) return NULL;
    PyObject *result = seekra_answer(operation, &self->pattern, haystack.bytes, start, end);
    seekra_release_bytes(&haystack);
    return result;
}

static PyObject *finder_find(FinderObject *self, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    return answer(SEEKRA_FIND, &find_signature, self, args, nargs, kwnames);
}
static PyObject *finder_rfind(FinderObject *self, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    return answer(SEEKRA_RFIND, &rfind_signature, self, args, nargs, kwnames);
}
static PyObject *finder_count(FinderObject *self, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    return answer(SEEKRA_COUNT, &count_signature, self, args, nargs, kwnames);
}

static PyObject *iterate(int backward, const seekra_signature *signature, FinderObject *self, PyObject *const *args,
                         Py_ssize_t nargs, PyObject *kwnames) {
    PyObject *haystack_object;
    seekra_bytes haystack;
    Py_ssize_t start, end;
    if (!parse_region(signature, args, nargs, kwnames, &haystack_object, &haystack, &start, &end)) return NULL;
    MatchIteratorObject *iterator = PyObject_GC_New(MatchIteratorObject, &seekra_MatchIteratorType);
    if (iterator == NULL) {
        seekra_release_bytes(&haystack);
        return NULL;
    }
    iterator->finder = (FinderObject *)Py_NewRef(self);
    iterator->owner = Py_NewRef(haystack_object);
    iterator->haystack = haystack;
    iterator->lo = start;
    iterator->hi = end;
    iterator->backward = backward;
    iterator->running = 0;
    PyObject_GC_Track(iterator);
    return (PyObject *)iterator;
}

static PyObject *finder_finditer(FinderObject *self, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    return iterate(0, &finditer_signature, self, args, nargs, kwnames);
}
static PyObject *finder_rfinditer(FinderObject *self, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    return iterate(1, &rfinditer_signature, self, args, nargs, kwnames);
}

PyDoc_STRVAR(finder_find_doc, SEEKRA_DOC_METHOD("find", SEEKRA_DOC_FIND_RESULT));
PyDoc_STRVAR(finder_rfind_doc, SEEKRA_DOC_METHOD("rfind", SEEKRA_DOC_RFIND_RESULT));
PyDoc_STRVAR(finder_count_doc, SEEKRA_DOC_METHOD("count", SEEKRA_DOC_COUNT_RESULT));
PyDoc_STRVAR(finder_finditer_doc, SEEKRA_DOC_FINDITER);
PyDoc_STRVAR(finder_rfinditer_doc, SEEKRA_DOC_RFINDITER);
PyDoc_STRVAR(finder_doc, SEEKRA_DOC_FINDER);

#define FAST_METHOD(name) \
    {#name, (PyCFunction)(void (*)(void))finder_##name, METH_FASTCALL | METH_KEYWORDS, finder_##name##_doc}

static PyMethodDef finder_methods[] = {
    FAST_METHOD(find), FAST_METHOD(rfind), FAST_METHOD(count), FAST_METHOD(finditer), FAST_METHOD(rfinditer),
    {NULL, NULL, 0, NULL},
};

static PyObject *finder_get_needle(FinderObject *self, void *closure) {
    (void)closure;
    return Py_NewRef(self->needle);
}

static PyObject *finder_get_ignore_case(FinderObject *self, void *closure) {
    (void)closure;
    return PyBool_FromLong(self->pattern.ignore_case);
}

static PyGetSetDef finder_getset[] = {
    {"needle", (getter)finder_get_needle, NULL, "The needle's bytes, as given.", NULL},
    {"ignore_case", (getter)finder_get_ignore_case, NULL, "Whether ASCII letters match without regard to case.",
     NULL},
    {NULL, NULL, NULL, NULL, NULL},
};

PyTypeObject seekra_FinderType = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = "seekra.Finder",
    .tp_basicsize = sizeof(FinderObject),
    .tp_dealloc = (destructor)finder_dealloc,
    .tp_repr = (reprfunc)finder_repr,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = finder_doc,
    .tp_methods = finder_methods,
    .tp_getset = finder_getset,
    .tp_new = finder_new,
};

/* --- Iterators ------------------------------------------------------------- */

/* Lets go of the haystack: nothing more will be searched. */
static void iterator_finish(MatchIteratorObject *self) {
    if (self->owner == NULL) return;
    seekra_release_bytes(&self->haystack);
    Py_CLEAR(self->owner);
}

/* The next match's offset in the region left, or -1. */
static Py_ssize_t next_match(MatchIteratorObject *self) {
    const seekra_pattern *pattern = &self->finder->pattern;
    const Py_ssize_t length = (Py_ssize_t)pattern->length;
    const Py_ssize_t span = self->hi - self->lo;
    if (span < length) return -1;
    if (length == 0) return self->backward ? self->hi : self->lo;
    const unsigned char *text = self->haystack.bytes;
    const size_t lo = (size_t)self->lo, hi = (size_t)self->hi;
    if (span < SEEKRA_RELEASE_GIL_FROM) {
        return self->backward ? seekra_scan_last(pattern, text, lo, hi) : seekra_scan_first(pattern, text, lo, hi);
    }
    Py_ssize_t at;
    self->running = 1;
    Py_BEGIN_ALLOW_THREADS
    at = self->backward ? seekra_scan_last(pattern, text, lo, hi) : seekra_scan_first(pattern, text, lo, hi);
    Py_END_ALLOW_THREADS
    self->running = 0;
    return at;
}

static PyObject *iterator_next(MatchIteratorObject *self) {
    if (self->owner == NULL) return NULL;
    if (self->running) {
        PyErr_SetString(PyExc_ValueError, "seekra match iterator already executing");
        return NULL;
    }
    const Py_ssize_t at = next_match(self);
    if (at < 0) {
        iterator_finish(self);
        return NULL;
    }
    /* Past this match (an empty one: past this offset), so that matches do
     * not overlap and the region shrinks on every step. */
    const Py_ssize_t length = (Py_ssize_t)self->finder->pattern.length;
    if (self->backward) {
        self->hi = length == 0 ? at - 1 : at;
    } else {
        self->lo = at + (length == 0 ? 1 : length);
    }
    return PyLong_FromSsize_t(at);
}

static int iterator_traverse(MatchIteratorObject *self, visitproc visit, void *arg) {
    Py_VISIT(self->finder);
    Py_VISIT(self->owner);
    return 0;
}

static int iterator_clear(MatchIteratorObject *self) {
    iterator_finish(self);
    Py_CLEAR(self->finder);
    return 0;
}

static void iterator_dealloc(MatchIteratorObject *self) {
    PyObject_GC_UnTrack(self);
    iterator_clear(self);
    PyObject_GC_Del(self);
}

PyTypeObject seekra_MatchIteratorType = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = "seekra.MatchIterator",
    .tp_basicsize = sizeof(MatchIteratorObject),
    .tp_dealloc = (destructor)iterator_dealloc,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_doc = "An iterator over a Finder's match offsets in one haystack (Finder.finditer, Finder.rfinditer).",
    .tp_traverse = (traverseproc)iterator_traverse,
    .tp_clear = (inquiry)iterator_clear,
    .tp_iter = PyObject_SelfIter,
    .tp_iternext = (iternextfunc)iterator_next,
};

int seekra_prepare_finder_types(void) {
    seekra_signature *signatures[] = {&find_signature, &count_signature, &rfind_signature, &finditer_signature,
                                      &rfinditer_signature};
    for (size_t i = 0; i < sizeof signatures / sizeof signatures[0]; i++) {
        if (!seekra_intern_signature(signatures[i])) return 0;
    }
    return PyType_Ready(&seekra_FinderType) == 0 && PyType_Ready(&seekra_MatchIteratorType) == 0;
}
