# SPDX-License-Identifier: MIT
"""A buffer past 4 GiB, a sparse file seen through mmap, is searched in
overlapping pieces with the answer of one search."""

import mmap
import os
import shutil
import sys

import pytest

import seekra

pytestmark = pytest.mark.slow

GIB = 2**30
SIZE = 5 * GIB
# Planted across the first piece's end (the library's largest count), and
# near the file's end.
NEEDLE = b"Needle spanning pieces"
ACROSS = 2**32 - 1 - 7
NEAR_END = SIZE - 100


@pytest.fixture(scope="module")
def huge(tmp_path_factory):
    if sys.maxsize < 2**32:
        pytest.skip("a 32-bit process cannot map 5 GiB")
    folder = tmp_path_factory.mktemp("huge")
    # The holes take no room, but the planted bytes and the page cache do a little.
    if shutil.disk_usage(folder).free < 64 * 2**20:
        pytest.skip("too little free disk for a sparse file")
    path = folder / "sparse"
    with open(path, "wb") as file:
        file.truncate(SIZE)
        for at in (ACROSS, NEAR_END):
            file.seek(at)
            file.write(NEEDLE)
    if os.stat(path).st_blocks * 512 > GIB:
        path.unlink()
        pytest.skip("this filesystem has no sparse files")
    with open(path, "rb") as file:
        region = mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ)
    yield region
    region.close()
    path.unlink()


def test_find_across_the_first_piece(huge):
    assert seekra.find(huge, NEEDLE) == ACROSS
    assert seekra.Finder(NEEDLE.upper(), ignore_case=True).find(huge) == ACROSS


def test_rfind_and_count_over_the_whole_buffer(huge):
    assert seekra.rfind(huge, NEEDLE) == NEAR_END
    assert seekra.rfind(huge, NEEDLE, 0, NEAR_END) == ACROSS
    assert seekra.count(huge, NEEDLE.lower(), ignore_case=True) == 2


def test_iterators_over_the_whole_buffer(huge):
    finder = seekra.Finder(NEEDLE)
    assert list(finder.finditer(huge)) == [ACROSS, NEAR_END]
    assert list(finder.rfinditer(huge)) == [NEAR_END, ACROSS]


def test_absent_needle_and_empty_needle(huge):
    assert seekra.find(huge, b"absent\x01") == -1
    assert seekra.rfind(huge, b"") == SIZE
    assert seekra.count(huge, b"", SIZE - 3) == 4


def test_a_needle_past_the_library_s_largest_count(huge):
    view = memoryview(huge)
    giant = view[: 2**32]
    with pytest.raises(OverflowError, match="at most 4294967295 bytes"):
        seekra.find(huge, giant)
    with pytest.raises(OverflowError):
        seekra.Finder(giant)
    assert seekra.find(b"short", giant) == -1  # nothing to search: the bytes answer
    del giant
    view.release()
