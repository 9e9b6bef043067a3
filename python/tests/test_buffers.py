# SPDX-License-Identifier: MIT
"""Every kind of buffer is searched where it lies, with the bytes answer."""

import mmap

import pytest

import seekra
from support import BUFFER_KINDS, OPERATIONS, expected, numpy_missing

TEXTS = [b"", b"a", b"needle in a haystack, NEEDLE in haystacks", bytes(range(256)) * 40]
NEEDLES = [b"needle", b"NEEDLE", b"\xff\x00", b"a", b""]


@pytest.mark.parametrize("kind", BUFFER_KINDS)
def test_every_buffer_kind(kind):
    if kind.startswith("numpy") and numpy_missing():
        pytest.skip("NumPy is not installed")
    for text in TEXTS:
        haystack = BUFFER_KINDS[kind](text)
        if haystack is None:
            continue
        for needle in NEEDLES:
            finder = seekra.Finder(needle, ignore_case=True)
            for operation in OPERATIONS:
                want = expected(operation, text, needle, 3, -2)
                assert getattr(seekra, operation)(haystack, needle, 3, -2) == want, (kind, operation)
                want = expected(operation, text, needle, ignore_case=True)
                assert getattr(finder, operation)(haystack) == want, (kind, operation)
            assert list(finder.finditer(haystack)) == list(seekra.Finder(needle.lower()).finditer(text.lower()))


@pytest.mark.parametrize("kind", BUFFER_KINDS)
def test_every_buffer_kind_as_a_needle(kind):
    if kind.startswith("numpy") and numpy_missing():
        pytest.skip("NumPy is not installed")
    needle = BUFFER_KINDS[kind](b"stack")
    assert seekra.find(b"haystack", needle) == 3
    assert seekra.Finder(needle).needle == b"stack"


def test_offsets_count_from_the_start_of_a_view():
    whole = b"abc" * 10
    view = memoryview(whole)[4:20]
    assert seekra.find(view, b"abc") == expected("find", whole[4:20], b"abc")
    assert seekra.rfind(view, b"abc") == expected("rfind", whole[4:20], b"abc")


def test_wide_items_searched_through_a_byte_cast():
    import array

    numbers = array.array("I", [0x41424344, 0x45464748])
    assert seekra.find(memoryview(numbers).cast("B"), numbers.tobytes()[2:6]) == 2


def test_a_held_haystack_cannot_change_size():
    # The iterator holds a view: the buffer can neither move nor be freed
    # under a search, and is let go when the iterator is done.
    haystack = bytearray(b"x.x.x")
    matches = seekra.Finder(b".").finditer(haystack)
    assert next(matches) == 1
    with pytest.raises(BufferError):
        haystack.extend(b"more")
    assert list(matches) == [3]
    haystack.extend(b"more")  # exhausted: released


def test_an_mmap_is_searched_in_place(tmp_path):
    path = tmp_path / "file"
    path.write_bytes(b"\x00" * 100_000 + b"Marker" + b"\x00" * 10)
    with open(path, "rb") as file, mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ) as region:
        assert seekra.find(region, b"marker", ignore_case=True) == 100_000
        assert seekra.Finder(b"Marker").rfind(region) == 100_000


def test_numpy_arrays_of_bytes_any_shape():
    numpy = pytest.importorskip("numpy")
    grid = numpy.frombuffer(b"abcdefghijkl", dtype=numpy.uint8).reshape(3, 4)
    assert seekra.find(grid, b"fgh") == 5  # C order: the rows one after another
    assert seekra.find(numpy.frombuffer(b"xyz", dtype=numpy.int8), b"z") == 2
