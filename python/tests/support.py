# SPDX-License-Identifier: MIT
"""What the tests check seekra against, and the buffers they search."""

import array
import contextlib
import mmap

import seekra

OPERATIONS = ("find", "rfind", "count")


def lowered(data):
    """bytes.lower() of any buffer, or of an int needle's byte."""
    if isinstance(data, int):
        data = bytes([data])
    return bytes(data).lower()


def expected(operation, haystack, needle, start=None, end=None, ignore_case=False):
    """The bytes method's answer, over the ASCII-lowered copies for ignore_case."""
    if ignore_case:
        haystack, needle = lowered(haystack), lowered(needle)
    else:
        haystack = bytes(haystack)
        needle = needle if isinstance(needle, int) else bytes(needle)
    return getattr(haystack, operation)(needle, start, end)


def bounds(start, end, length):
    """The bytes methods' slice rules; start may stay past end (and past length)."""
    start = 0 if start is None else start
    end = length if end is None else end
    if end > length:
        end = length
    elif end < 0:
        end = max(end + length, 0)
    if start < 0:
        start = max(start + length, 0)
    return start, end


def needle_length(needle):
    return 1 if isinstance(needle, int) else len(needle)


def every_find(haystack, needle, start=None, end=None, ignore_case=False):
    """finditer's offsets as documented: each found after the one before."""
    lo, hi = bounds(start, end, len(haystack))
    offsets = []
    while True:
        at = expected("find", haystack, needle, lo, hi, ignore_case)
        if at < 0:
            return offsets
        offsets.append(at)
        lo = at + max(needle_length(needle), 1)


def every_rfind(haystack, needle, start=None, end=None, ignore_case=False):
    """rfinditer's offsets as documented: each found by rfind with end at the
    one before (an empty needle: just below it)."""
    lo, hi = bounds(start, end, len(haystack))
    offsets = []
    while lo <= hi:
        at = expected("rfind", haystack, needle, lo, hi, ignore_case)
        if at < 0:
            break
        offsets.append(at)
        hi = at if needle_length(needle) else at - 1
    return offsets


def padded_view(data):
    """A memoryview of data in the middle of a larger buffer, so that a search
    that strays outside it would find the bytes around it."""
    pad = b"\x00aA\xff" * 4
    whole = pad + bytes(data) + pad
    return memoryview(whole)[len(pad) : len(pad) + len(data)]


def anonymous_mmap(data):
    if not data:
        return None  # an mmap has at least one byte
    region = mmap.mmap(-1, len(data))
    region.write(bytes(data))
    return region


def numpy_array(data):
    import numpy

    return numpy.frombuffer(bytes(data), dtype=numpy.uint8).copy()


# Every kind of haystack the package takes, made from bytes. A maker that
# returns None has no such buffer of these bytes.
BUFFER_KINDS = {
    "bytes": bytes,
    "bytearray": bytearray,
    "memoryview": lambda data: memoryview(bytes(data)),
    "memoryview slice": padded_view,
    "mmap": anonymous_mmap,
    "array B": lambda data: array.array("B", bytes(data)),
    "array b": lambda data: array.array("b", bytes(data)),
    "numpy uint8": numpy_array,
}


def numpy_missing():
    try:
        import numpy  # noqa: F401
    except ImportError:
        return True
    return False


@contextlib.contextmanager
def piece_limit(limit):
    """Scans see pieces of at most `limit` bytes while the block runs."""
    previous = seekra._seekra._set_piece_limit(limit)
    try:
        yield
    finally:
        seekra._seekra._set_piece_limit(previous)
