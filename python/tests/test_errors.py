# SPDX-License-Identifier: MIT
"""Wrong inputs get the bytes methods' error types, with words that say what to do."""

import array
import re

import pytest

import seekra

STRIDED = memoryview(b"abcdef")[::2]

WRONG_HAYSTACKS = [
    ("abc", "haystack must be a bytes-like object, not 'str'"),
    (None, "haystack must be a bytes-like object, not 'NoneType'"),
    (42, "haystack must be a bytes-like object, not 'int'"),
    (STRIDED, "haystack must be a C-contiguous buffer"),
    (array.array("i", [1, 2]), "haystack must be a buffer of single bytes"),
    (memoryview(b"abcd").cast("H"), "haystack must be a buffer of single bytes"),
]

WRONG_NEEDLES = [
    ("a", TypeError, "needle must be a bytes-like object or an int in range(256), not 'str'"),
    (None, TypeError, "needle must be a bytes-like object or an int in range(256), not 'NoneType'"),
    (1.0, TypeError, "not 'float'"),
    (STRIDED, TypeError, "needle must be a C-contiguous buffer"),
    (256, ValueError, "byte must be in range(0, 256)"),
    (-1, ValueError, "byte must be in range(0, 256)"),
]


@pytest.mark.parametrize("operation", ["find", "rfind", "count"])
@pytest.mark.parametrize("haystack, message", WRONG_HAYSTACKS)
def test_wrong_haystacks(operation, haystack, message):
    with pytest.raises(TypeError, match="^" + re.escape(f"{operation}() {message}")):
        getattr(seekra, operation)(haystack, b"a")
    with pytest.raises(TypeError, match=re.escape(f"Finder.{operation}() {message}")):
        getattr(seekra.Finder(b"a"), operation)(haystack)
    with pytest.raises(TypeError, match="Finder.finditer"):
        seekra.Finder(b"a").finditer(haystack)


@pytest.mark.parametrize("needle, error, message", WRONG_NEEDLES)
def test_wrong_needles(needle, error, message):
    with pytest.raises(error, match=re.escape(message)):
        seekra.find(b"abc", needle)
    with pytest.raises(error, match=re.escape(message)):
        seekra.Finder(needle)


def test_numpy_arrays_that_are_not_bytes():
    numpy = pytest.importorskip("numpy")
    with pytest.raises(TypeError, match="items of 4 bytes"):
        seekra.find(numpy.zeros(4, dtype=numpy.int32), b"\x00")
    with pytest.raises(TypeError, match="C-contiguous"):
        seekra.find(numpy.zeros((4, 4), dtype=numpy.uint8)[:, 1], b"\x00")


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: seekra.find(b"abc"), "find() missing required argument 'needle' (pos 2)"),
        (lambda: seekra.find(), "find() missing required argument 'haystack' (pos 1)"),
        (lambda: seekra.find(b"abc", b"a", 0, 1, True), "find() takes at most 4 positional arguments (5 given)"),
        (lambda: seekra.find(b"abc", b"a", bogus=1), "find() got an unexpected keyword argument 'bogus'"),
        (lambda: seekra.find(b"abc", b"a", 0, start=1), "find() got multiple values for argument 'start'"),
        (lambda: seekra.find(b"abc", b"a", 1.5), "slice indices must be integers or None or have an __index__"),
        (lambda: seekra.rfind(b"abc", b"a", None, "2"), "slice indices must be integers or None or have an __index"),
        (lambda: seekra.Finder(b"a").count(b"abc", 0, 1, 2), "Finder.count() takes at most 3 positional arguments"),
        (lambda: seekra.Finder(b"a", True), "Finder() takes at most 1 positional argument"),
        (lambda: seekra.Finder(), "needle"),
    ],
)
def test_wrong_calls(call, message):
    with pytest.raises(TypeError) as raised:
        call()
    assert message in str(raised.value)

