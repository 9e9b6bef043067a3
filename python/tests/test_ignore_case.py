# SPDX-License-Identifier: MIT
"""ignore_case folds the ASCII letters alone."""

import pytest

import seekra
from support import expected


def test_every_pair_of_bytes():
    # Byte c is found in byte h case-insensitively exactly when their ASCII
    # lower cases agree: 0x80-0xFF, and the letters' neighbours, only match
    # themselves.
    finders = [seekra.Finder(bytes([c]), ignore_case=True) for c in range(256)]
    for h in range(256):
        haystack = bytes([h])
        for c, finder in enumerate(finders):
            want = 0 if bytes([h]).lower() == bytes([c]).lower() else -1
            assert finder.find(haystack) == want, (h, c)
            assert seekra.find(haystack, c, ignore_case=True) == want, (h, c)


@pytest.mark.parametrize(
    "haystack, needle",
    [
        (b"\xe4\xc4", b"\xc4"),  # no fold between 0xE4 and 0xC4
        (b"@`[{", b"`"),
        (b"STRASSE stra\xdfe", b"stra\xdfe"),
        (b"Hello, World! HELLO", b"hello"),
        (b"x" * 70 + b"\xc9t\xc9" + b"x" * 70, b"\xe9T\xe9"),
    ],
)
def test_lowered_reference(haystack, needle):
    for operation in ("find", "rfind", "count"):
        want = expected(operation, haystack, needle, ignore_case=True)
        assert getattr(seekra, operation)(haystack, needle, ignore_case=True) == want


def test_the_haystack_is_not_lowered():
    haystack = bytearray(b"Mixed CASE Text" * 1000)
    assert seekra.count(haystack, b"case", ignore_case=True) == 1000
    assert haystack[:15] == b"Mixed CASE Text"


def test_ignore_case_takes_any_truth_value():
    assert seekra.find(b"ABC", b"b", ignore_case=1) == 1
    assert seekra.find(b"ABC", b"b", ignore_case=[]) == -1
