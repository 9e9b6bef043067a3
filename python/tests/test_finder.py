# SPDX-License-Identifier: MIT
"""A Finder is compiled once and used again and again; its iterators walk the matches."""

import pytest

import seekra
from support import BUFFER_KINDS, OPERATIONS, expected


def test_one_finder_over_many_haystacks():
    finder = seekra.Finder(b"Tiger", ignore_case=True)
    texts = [b"", b"tiger", b"a TIGER and a tiger", b"Tige", b"tiger" * 5000, b"x" * 9000 + b"tIgEr"]
    for _ in range(3):
        for text in texts:
            for make in (bytes, bytearray, memoryview):
                haystack = make(text)
                for operation in OPERATIONS:
                    assert getattr(finder, operation)(haystack) == expected(operation, text, b"tiger", ignore_case=True)


def test_the_needle_is_copied():
    needle = bytearray(b"abc")
    finder = seekra.Finder(needle)
    needle[:] = b"xyz"
    assert finder.find(b"--abc") == 2
    assert finder.needle == b"abc"


def test_attributes_and_repr():
    finder = seekra.Finder(memoryview(b"\x00ab"), ignore_case=True)
    assert (finder.needle, finder.ignore_case) == (b"\x00ab", True)
    assert repr(finder) == "seekra.Finder(b'\\x00ab', ignore_case=True)"
    assert repr(seekra.Finder(97)) == "seekra.Finder(b'a')"
    with pytest.raises(AttributeError):
        finder.needle = b"other"


@pytest.mark.parametrize(
    "needle, haystack, forward, backward",
    [
        (b"aa", b"aaa", [0], [1]),  # overlapping: not one list reversed
        (b"aa", b"aaaa", [0, 2], [2, 0]),
        (b"ab", b"abab_ab", [0, 2, 5], [5, 2, 0]),
        (b"", b"ab", [0, 1, 2], [2, 1, 0]),
        (b"x", b"", [], []),
        (b"", b"", [0], [0]),
    ],
)
def test_iterators(needle, haystack, forward, backward):
    finder = seekra.Finder(needle)
    assert list(finder.finditer(haystack)) == forward
    assert list(finder.rfinditer(haystack)) == backward


def test_iterators_keep_to_their_region():
    finder = seekra.Finder(b"A", ignore_case=True)
    haystack = b"aAaAaAaA"
    assert list(finder.finditer(haystack, 2, -2)) == [2, 3, 4, 5]
    assert list(finder.rfinditer(haystack, -3)) == [7, 6, 5]
    assert list(finder.finditer(haystack, 9)) == []
    assert list(seekra.Finder(b"").rfinditer(haystack, 6, 3)) == []


def test_iterators_over_long_regions():
    # Matches further apart than the length from which the GIL is released.
    text = (b"." * 20_000 + b"MATCH") * 5
    finder = seekra.Finder(b"match", ignore_case=True)
    offsets = [20_000 + 20_005 * k for k in range(5)]
    assert list(finder.finditer(text)) == offsets
    assert list(finder.rfinditer(text)) == offsets[::-1]


def test_an_iterator_is_its_own_iterator_and_stays_exhausted():
    matches = seekra.Finder(b"a").finditer(bytearray(b"aa"))
    assert iter(matches) is matches
    assert list(matches) == [0, 1]
    assert next(matches, None) is None


@pytest.mark.parametrize("kind", ["bytes", "bytearray", "memoryview slice", "array B"])
def test_an_iterator_outlives_the_names_of_its_haystack(kind):
    matches = seekra.Finder(b"z").finditer(BUFFER_KINDS[kind](b"zaz"))
    assert list(matches) == [0, 2]


def test_an_empty_needle_compiles_and_answers_as_bytes():
    finder = seekra.Finder(b"")
    assert (finder.find(b"abc", 1), finder.rfind(b"abc"), finder.count(b"abc")) == (1, 3, 4)
