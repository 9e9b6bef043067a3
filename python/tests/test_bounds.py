# SPDX-License-Identifier: MIT
"""Slice bounds and empty needles and haystacks, every combination of a small
table: these are the answers the bytes methods give without searching."""

import itertools

import pytest

import seekra
from support import OPERATIONS, expected


class Index:
    """An object that is not an int but has __index__, as slices take."""

    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


HAYSTACKS = [b"", b"a", b"ab", b"abcab", b"aaaaa"]
NEEDLES = [b"", b"a", b"A", b"ab", b"abcab", b"aa", b"x", ord("a"), 0]
BOUNDS = [None, *range(-7, 8), 2**63 - 1, -(2**63), 2**80, -(2**80)]


@pytest.mark.parametrize("operation", OPERATIONS)
@pytest.mark.parametrize("haystack", HAYSTACKS)
def test_every_bound_pair(operation, haystack):
    function = getattr(seekra, operation)
    for needle, start, end, ignore_case in itertools.product(NEEDLES, BOUNDS, BOUNDS, (False, True)):
        want = expected(operation, haystack, needle, start, end, ignore_case)
        assert function(haystack, needle, start, end, ignore_case=ignore_case) == want, (needle, start, end)
        finder = seekra.Finder(needle, ignore_case=ignore_case)
        assert getattr(finder, operation)(haystack, start, end) == want, (needle, start, end)


@pytest.mark.parametrize("operation", OPERATIONS)
def test_bounds_by_keyword_and_by_index(operation):
    haystack, needle = b"xabxabx", b"ab"
    function = getattr(seekra, operation)
    want = expected(operation, haystack, needle, 2, -1)
    assert function(haystack, needle, Index(2), Index(-1)) == want
    assert function(haystack, needle, start=2, end=-1) == want
    assert function(haystack=haystack, needle=needle, end=-1, start=2) == want
    assert function(haystack, needle, True, None) == expected(operation, haystack, needle, 1)
    assert getattr(seekra.Finder(needle), operation)(haystack, end=Index(-1), start=2) == want


def test_empty_needle_is_found_where_the_bytes_methods_find_it():
    # The region's start and end, even of an empty haystack; nothing past the end.
    assert [seekra.find(b"abc", b"", s) for s in (0, 3, 4, -1, -9)] == [0, 3, -1, 2, 0]
    assert [seekra.rfind(b"abc", b"", 0, e) for e in (0, 2, 3, 9, -1)] == [0, 2, 3, 3, 2]
    assert [seekra.count(b"abc", b"", s) for s in (0, 3, 4)] == [4, 1, 0]
    assert (seekra.find(b"", b""), seekra.rfind(b"", b""), seekra.count(b"", b"")) == (0, 0, 1)
    assert seekra.find(b"abc", b"", 2, 1) == -1
