/* SPDX-License-Identifier: MIT */
/*
 * The docstrings, from shared paragraphs, so that help() on any function or
 * method tells the whole of what it does and each rule is written once.
 */
#ifndef SEEKRA_PYTHON_DOCS_H
#define SEEKRA_PYTHON_DOCS_H

#define SEEKRA_DOC_SLICE                                                              \
    "start and end are read as in a slice (haystack[start:end]): None leaves\n"       \
    "the bound open, a negative value counts from the end, and a value past\n"       \
    "either end is clipped; start may lie past end, and nothing is found then.\n"

#define SEEKRA_DOC_HAYSTACK                                                           \
    "haystack is any C-contiguous buffer of single bytes: bytes, bytearray,\n"       \
    "memoryview (a slice of one included), mmap.mmap, array.array('B') or\n"         \
    "a NumPy uint8 array. It is searched where it lies, never copied, and a\n"       \
    "buffer past 4 GiB is searched in overlapping pieces with the same result\n"     \
    "as one search. The GIL is released while a search of more than 8 KiB\n"         \
    "runs; the buffer is held (a bytearray cannot be resized, an mmap cannot be\n"   \
    "closed) until the call returns.\n"

#define SEEKRA_DOC_NEEDLE                                                             \
    "needle is any bytes-like object (its bytes, whatever its items), or an int\n"   \
    "in range(256) for one byte, as the bytes methods take it.\n"

#define SEEKRA_DOC_IGNORE_CASE                                                        \
    "With ignore_case true, ASCII letters match without regard to case: the\n"       \
    "result is the one found in haystack.lower() for needle.lower(), but no\n"       \
    "copy is made. Only A-Z and a-z fold; every other byte, 0x80-0xFF included,\n"   \
    "matches only itself.\n"

#define SEEKRA_DOC_HAYSTACK_ERRORS                                                    \
    "TypeError: a haystack that is a str, not a buffer, strided, or of items\n"    \
    "wider than a byte (memoryview(x).cast('B') searches such a buffer's bytes).\n"

#define SEEKRA_DOC_NEEDLE_ERRORS                                                      \
    "TypeError: a needle that is a str, neither a buffer nor an int, or strided.\n" \
    "ValueError: an int needle outside range(256).\n"

#define SEEKRA_DOC_FIND_RESULT                                                        \
    "Return the lowest offset in haystack at which needle lies wholly inside\n"      \
    "haystack[start:end], or -1: the result of haystack.find(needle, start,\n"       \
    "end) for every input. An empty needle is found at start (clipped at 0),\n"     \
    "unless start lies past end.\n"

#define SEEKRA_DOC_RFIND_RESULT                                                       \
    "Return the highest offset in haystack at which needle lies wholly inside\n"     \
    "haystack[start:end], or -1: the result of haystack.rfind(needle, start,\n"      \
    "end) for every input. An empty needle is found at end (clipped at\n"          \
    "len(haystack)), unless start lies past end.\n"

#define SEEKRA_DOC_COUNT_RESULT                                                       \
    "Return the number of non-overlapping occurrences of needle in\n"                \
    "haystack[start:end], each looked for after the end of the one before:\n"       \
    "the result of haystack.count(needle, start, end) for every input. An\n"        \
    "empty needle is counted at every offset of the region, its end included.\n"

#define SEEKRA_DOC_ARGUMENTS SEEKRA_DOC_SLICE "\n" SEEKRA_DOC_HAYSTACK "\n" SEEKRA_DOC_NEEDLE "\n"

#define SEEKRA_DOC_FUNCTION(name, result)                                             \
    name "($module, haystack, needle, start=None, end=None, *, ignore_case=False)\n"  \
    "--\n\n" result "\n" SEEKRA_DOC_ARGUMENTS SEEKRA_DOC_IGNORE_CASE "\n"            \
    "A bytes needle given again is compiled once and kept, as re keeps its\n"      \
    "patterns (the last 256 needles of at most 256 bytes); a seekra.Finder\n"      \
    "keeps its compiled needle for its whole life.\n\n"                              \
    "Errors:\n" SEEKRA_DOC_HAYSTACK_ERRORS SEEKRA_DOC_NEEDLE_ERRORS                  \
    "OverflowError: a needle of 4 GiB or more that the region could hold.\n"

#define SEEKRA_DOC_FINDER_ARGUMENTS                                                   \
    SEEKRA_DOC_SLICE "\n" SEEKRA_DOC_HAYSTACK "\n"                                   \
    "The Finder's ignore_case decides how letters compare.\n\n"                       \
    "Errors:\n" SEEKRA_DOC_HAYSTACK_ERRORS

#define SEEKRA_DOC_METHOD(name, result)                                               \
    name "($self, haystack, start=None, end=None)\n--\n\n" result "\n" SEEKRA_DOC_FINDER_ARGUMENTS

#define SEEKRA_DOC_FINDITER                                                           \
    "finditer($self, haystack, start=None, end=None)\n--\n\n"                        \
    "Return an iterator over the offsets of the non-overlapping occurrences\n"      \
    "of the needle in haystack[start:end], lowest first: each is where\n"           \
    "find(haystack, previous + len(needle), end) finds the next, so there are\n"    \
    "count(haystack, start, end) of them. An empty needle yields every offset\n"    \
    "from start to end.\n\n"                                                         \
    "The iterator holds the haystack's buffer until it is exhausted or\n"           \
    "dropped, and may be advanced by one thread at a time (ValueError\n"            \
    "otherwise); the Finder itself may be shared.\n\n" SEEKRA_DOC_FINDER_ARGUMENTS

#define SEEKRA_DOC_RFINDITER                                                          \
    "rfinditer($self, haystack, start=None, end=None)\n--\n\n"                       \
    "Return an iterator over the offsets of non-overlapping occurrences of the\n"   \
    "needle in haystack[start:end], highest first: each is where\n"                 \
    "rfind(haystack, start, previous) finds the next, so each ends at or before\n"  \
    "the start of the one yielded before it. Where matches overlap these are\n"     \
    "not always finditer's offsets reversed: for b'aa' in b'aaa' finditer\n"        \
    "yields 0 and rfinditer yields 1. An empty needle yields every offset from\n"   \
    "end down to start.\n\n"                                                         \
    "The iterator holds the haystack's buffer until it is exhausted or\n"           \
    "dropped, and may be advanced by one thread at a time (ValueError\n"            \
    "otherwise); the Finder itself may be shared.\n\n" SEEKRA_DOC_FINDER_ARGUMENTS

#define SEEKRA_DOC_FINDER                                                             \
    "Finder(needle, *, ignore_case=False)\n--\n\n"                                   \
    "A needle compiled once, to be searched for in any number of haystacks, by\n"   \
    "any number of threads at once: its methods find, rfind and count answer\n"     \
    "as the functions of the same names do, and finditer and rfinditer walk\n"      \
    "the matches. The needle is copied; the Finder keeps no haystack.\n\n"          \
    SEEKRA_DOC_NEEDLE "\n" SEEKRA_DOC_IGNORE_CASE "\n"                              \
    "Errors:\n" SEEKRA_DOC_NEEDLE_ERRORS "OverflowError: a needle of 4 GiB or more.\n"

#define SEEKRA_DOC_MODULE                                                             \
    "seekra's byte-string search: the bytes methods' find, rfind and count over\n"  \
    "any buffer, without copying it, with ASCII case-insensitive forms and a\n"     \
    "compiled needle (Finder) that many threads may share."

#endif /* SEEKRA_PYTHON_DOCS_H */
