# SPDX-License-Identifier: MIT
"""seekra: the bytes methods' find, rfind and count over any buffer.

find, rfind and count answer as haystack.find, .rfind and .count do, over
any C-contiguous buffer of bytes (bytes, bytearray, memoryview, mmap.mmap,
array.array('B'), NumPy uint8 arrays) without copying it, with an
ignore_case=True form that folds ASCII letters. Finder compiles a needle
once for many searches, by any number of threads at once.

    import seekra
    seekra.find(b"Hello, World", b"world", ignore_case=True)   # 7
    finder = seekra.Finder(b"GATTACA")
    for offset in finder.finditer(genome):
        ...
"""

from ._seekra import Finder, MatchIterator, __version__, count, find, rfind

__all__ = ["Finder", "MatchIterator", "count", "find", "rfind", "__version__"]
