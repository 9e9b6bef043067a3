# SPDX-License-Identifier: MIT
"""The functions keep compiled needles; what they keep never changes an answer."""

import seekra
from support import expected

HAYSTACK = b" ".join(b"%d" % k for k in range(0, 2000, 3))


def test_more_needles_than_are_kept():
    # Each needle three times over (one-shot, compiled, kept), as equal new
    # objects, among more needles than the cache holds; then all again.
    for _ in range(2):
        for k in range(700):
            for _ in range(3):
                needle = b"%d " % k
                assert seekra.find(HAYSTACK, needle) == expected("find", HAYSTACK, needle)
                assert seekra.count(HAYSTACK, needle.upper(), ignore_case=True) == HAYSTACK.count(needle)


def test_one_needle_object_with_either_comparison():
    needle = b"Ab"
    for haystack in (b"xxab", b"xxAB", b"xxAb"):
        for _ in range(3):
            assert seekra.find(haystack, needle) == haystack.find(needle)
            assert seekra.find(haystack, needle, ignore_case=True) == 2


def test_int_needles_and_their_byte_strings():
    for _ in range(3):
        assert seekra.find(b"xyz", ord("z")) == 2
        assert seekra.find(b"xyz", b"z") == 2
        assert seekra.rfind(b"xYz", ord("y"), ignore_case=True) == 1


def test_needles_longer_than_are_kept():
    needle = b"n" * 300 + b"!"
    haystack = b"n" * 1000 + b"!"
    for _ in range(3):
        assert seekra.find(haystack, needle) == 700
