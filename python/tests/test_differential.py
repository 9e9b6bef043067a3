# SPDX-License-Identifier: MIT
"""seekra against the bytes methods (and, for ignore_case, the bytes methods
over ASCII-lowered copies) over random inputs of tiny alphabets, where
matches, near misses and overlapping matches are common."""

import random

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import seekra
from support import OPERATIONS, every_find, every_rfind, expected, piece_limit

ALPHABETS = [
    b"ab",
    b"aA",
    b"aAbB",
    b"\x00\xff",
    b"a\xe4\xc4A",  # 0xE4 and 0xC4 differ as a letter's cases do, but are no letters
    b"@`[{zZ",  # the neighbours of the letters
    b"ACGTacgt",
]

bound = st.one_of(st.none(), st.integers(-40, 40), st.sampled_from([2**63 - 1, -(2**63), 2**100, -(2**100)]))


@st.composite
def searches(draw, longest=48):
    alphabet = draw(st.sampled_from(ALPHABETS))
    letters = st.sampled_from(list(alphabet))
    haystack = bytes(draw(st.lists(letters, max_size=longest)))
    if haystack and draw(st.booleans()):
        # A needle cut from the haystack, so that it is often found.
        at = draw(st.integers(0, len(haystack) - 1))
        needle = haystack[at : at + draw(st.integers(0, 8))]
    else:
        needle = bytes(draw(st.lists(letters, max_size=6)))
    return haystack, needle, draw(bound), draw(bound), draw(st.booleans())


@settings(max_examples=400)
@given(searches(), st.sampled_from(OPERATIONS))
def test_functions_answer_as_the_bytes_methods(search, operation):
    haystack, needle, start, end, ignore_case = search
    want = expected(operation, haystack, needle, start, end, ignore_case)
    function = getattr(seekra, operation)
    assert function(haystack, needle, start, end, ignore_case=ignore_case) == want
    # An equal needle in a new object, then the same object: each way through
    # the compiled-needle cache gives the same answer.
    assert function(haystack, bytes(bytearray(needle)), start, end, ignore_case=ignore_case) == want
    assert function(haystack, needle, start, end, ignore_case=ignore_case) == want


@settings(max_examples=300)
@given(searches())
def test_finder_answers_as_the_functions(search):
    haystack, needle, start, end, ignore_case = search
    finder = seekra.Finder(needle, ignore_case=ignore_case)
    for operation in OPERATIONS:
        want = expected(operation, haystack, needle, start, end, ignore_case)
        assert getattr(finder, operation)(haystack, start, end) == want, operation


@settings(max_examples=300)
@given(searches())
def test_iterators_walk_repeated_searches(search):
    haystack, needle, start, end, ignore_case = search
    finder = seekra.Finder(needle, ignore_case=ignore_case)
    forward = list(finder.finditer(haystack, start, end))
    assert forward == every_find(haystack, needle, start, end, ignore_case)
    assert len(forward) == expected("count", haystack, needle, start, end, ignore_case)
    assert list(finder.rfinditer(haystack, start, end)) == every_rfind(haystack, needle, start, end, ignore_case)


@given(searches(longest=120), st.integers(1, 24))
def test_pieces_give_one_search_s_answer(search, limit):
    # Regions cut into pieces of `limit` bytes (at least the needle's length)
    # that overlap by the needle's length less one, as past 4 GiB.
    haystack, needle, start, end, ignore_case = search
    finder = seekra.Finder(needle, ignore_case=ignore_case)
    with piece_limit(limit):
        for operation in OPERATIONS:
            want = expected(operation, haystack, needle, start, end, ignore_case)
            assert getattr(seekra, operation)(haystack, needle, start, end, ignore_case=ignore_case) == want
            assert getattr(finder, operation)(haystack, start, end) == want
        assert list(finder.finditer(haystack, start, end)) == every_find(haystack, needle, start, end, ignore_case)
        assert list(finder.rfinditer(haystack, start, end)) == every_rfind(haystack, needle, start, end, ignore_case)


@pytest.mark.parametrize("alphabet", [b"ab", b"aAbB", b"ACGT", bytes(range(256))])
@pytest.mark.parametrize("length", [1, 2, 5, 16, 33, 100])
def test_long_haystacks(alphabet, length):
    # Past the vector widths and the size from which the GIL is released, with
    # needles planted near both ends and cut from the text.
    rng = random.Random(f"{alphabet!r}{length}")
    haystack = bytearray(rng.choice(alphabet) for _ in range(100_000))
    needle = bytes(rng.choice(alphabet) for _ in range(length))
    haystack[7 : 7 + length] = needle
    haystack[-length - 3 : -3] = needle
    needles = [needle, bytes(haystack[50_000 : 50_000 + length]), needle.swapcase(), needle[:-1] + b"\x01"]
    for candidate in needles:
        for ignore_case in (False, True):
            finder = seekra.Finder(candidate, ignore_case=ignore_case)
            for operation in OPERATIONS:
                want = expected(operation, haystack, candidate, ignore_case=ignore_case)
                assert getattr(seekra, operation)(haystack, candidate, ignore_case=ignore_case) == want
                assert getattr(finder, operation)(haystack, 20_000, -20_000) == expected(
                    operation, haystack, candidate, 20_000, -20_000, ignore_case
                )
