#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures how common each byte value is in typical data and writes the
library's fixed byte-frequency table (library/src/byte_frequency.h), with a
second table: how much more or less common each pair of letters is, next to
each other or up to LETTER_PAIR_GAPS bytes apart, than its two letters'
frequencies make it.

The corpus is mixed from five kinds of data: English prose, other languages'
UTF-8 text, source code, binaries and structured text. Each kind weighs the
same in the table however many bytes it has, so that no single kind dominates.
Within a kind, each source (one language group, one file format) may give at
most an equal part of the kind's bytes, and the parts are pooled. Bytes taken
are capped per file and per kind, and files are visited in sorted order, so
that a run is quick and gives the same table every time on one machine.

With no corpus options, the default files of this machine are read. With any
of them, only the kinds given are read, each from the files given.
"""

import argparse
import collections
import gzip
import math
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
BENCH_DATA = pathlib.Path("/work/shared/bench-data")
DEFAULT_OUTPUT = REPO / "library" / "src" / "byte_frequency.h"

KIB = 1024
MIB = 1024 * KIB
KIND_BUDGET = 4 * MIB
FILE_CAP = 64 * KIB
# The two English texts are read whole: each is a single long work, and a
# slice of one would stand for a chapter, not for the prose.
PROSE_FILE_CAP = 1 * MIB
# A large file is read as this many evenly spaced slices, so that a binary
# stands for its code and tables and not only for its headers.
SLICES_PER_FILE = 4
TABLE_TOTAL = 65536
# A letter pair's entry is its ratio in units of 1/PAIR_RATIO_UNIT.
PAIR_RATIO_UNIT = 256
LETTERS = range(26)
# Letters that far apart or nearer are weighed as a pair: within a word, they
# still go together ("l" and "k" three apart in "look", "lock", "luck").
LETTER_PAIR_GAPS = 8
PAIR_ENTRIES = LETTER_PAIR_GAPS * 26 * 26


def pair_index(gap, first, second):
    """Where the pair of letters first, second (0 for a), gap bytes apart,
    stands in the pair counts, shares and ratios: by gap, then letter."""
    return 26 * 26 * (gap - 1) + 26 * first + second


# Source trees vendored for building other programs are copies of someone
# else's files, not data that this machine produced or serves; leave them out.
EXCLUDED = (pathlib.Path("/usr/share/cargo"), pathlib.Path("/usr/src"))


def files_under(roots, patterns, accept=lambda path: True):
    """Regular files (not links, so none is counted twice) under the roots
    that match one of the glob patterns, outside the excluded trees, sorted by
    path."""
    found = set()
    for root in roots:
        for pattern in patterns:
            for path in pathlib.Path(root).glob(pattern):
                if (path.is_file() and not path.is_symlink() and not is_excluded(path)
                        and accept(path)):
                    found.add(path)
    return sorted(found)


def is_excluded(path):
    return any(path.is_relative_to(tree) for tree in EXCLUDED)


def is_elf(path):
    try:
        with open(path, "rb") as file:
            return file.read(4) == b"\x7fELF"
    except OSError:
        return False


def man_pages(languages):
    roots = [f"/usr/share/man/{language}" for language in languages]
    return files_under(roots, ["man*/*"])


# Font escapes and comment lines are typesetting, not the language's text.
TROFF_FONT = re.compile(rb"\\f[BIRP]")
TROFF_COMMENT = re.compile(rb"^\.\\\".*\n?", re.MULTILINE)


def read_man_page(data):
    return TROFF_COMMENT.sub(b"", TROFF_FONT.sub(b"", data))


def read_plain(data):
    return data


class Source:
    def __init__(self, name, files, decode=read_plain):
        self.name = name
        self.files = files
        self.decode = decode


class Kind:
    def __init__(self, name, sources, file_cap=FILE_CAP):
        self.name = name
        self.sources = sources
        self.file_cap = file_cap


def default_kinds():
    english = [BENCH_DATA / "sherlock-huge.txt", BENCH_DATA / "opensubtitles-en-huge.txt"]
    python = [p for p in pathlib.Path("/usr/lib").glob("python3*") if not p.is_symlink()]
    return [
        Kind("English prose", [Source(path.name, [path]) for path in english if path.is_file()],
             file_cap=PROSE_FILE_CAP),
        Kind("other languages", [
            Source("Cyrillic man pages", man_pages(["ru", "uk", "sr"]), read_man_page),
            Source("CJK man pages", man_pages(["ja", "ko", "zh_CN", "zh_TW"]), read_man_page),
            Source("Latin-script man pages",
                   man_pages(["cs", "de", "es", "fr", "hu", "pl", "ro", "sv", "tr"]), read_man_page),
        ]),
        Kind("source code", [
            Source("C and C++ headers", files_under(["/usr/include"], ["**/*.h", "**/*.hpp"])),
            Source("Python", files_under(python, ["**/*.py"])),
        ]),
        Kind("binaries", [
            Source("executables", files_under(["/usr/bin"], ["*"], is_elf)),
            Source("shared libraries",
                   files_under(["/usr/lib/x86_64-linux-gnu"], ["**/*.so", "**/*.so.*"], is_elf)),
        ]),
        Kind("structured text", [
            Source("JSON", files_under(["/usr"], ["**/*.json"])),
            Source("XML and SVG", files_under(["/usr"], ["**/*.xml", "**/*.svg"])),
            Source("HTML", files_under(["/usr"], ["**/*.html"])),
            Source("CSV", files_under(["/usr"], ["**/*.csv"])),
            Source("hex digests", files_under(["/var/lib/dpkg/info"], ["*.md5sums"])),
        ]),
    ]


def spread(count):
    """Every index below count once, in an order that jumps across the sorted
    list, so that a budget spent early still samples all of it evenly."""
    if count == 0:
        return []
    step = max(1, round(count * 0.6180339887))
    while math.gcd(step, count) != 1:
        step += 1
    return [(i * step) % count for i in range(count)]


def sample_file(path, cap):
    """Up to cap bytes of the file: all of it, or evenly spaced slices."""
    try:
        with open(path, "rb") as file:
            data = file.read()
    except OSError:
        return b""
    if path.suffix == ".gz":
        try:
            data = gzip.decompress(data)
        except (OSError, EOFError):
            return b""
    if len(data) <= cap:
        return data
    slice_size = cap // SLICES_PER_FILE
    stride = (len(data) - slice_size) // (SLICES_PER_FILE - 1)
    return b"".join(data[i * stride:i * stride + slice_size] for i in range(SLICES_PER_FILE))


def count_letter_pairs(data, pairs):
    """Adds the data's pairs of ASCII letters, case folded, 1 to
    LETTER_PAIR_GAPS bytes apart (whatever lies between), to pairs (indexed
    by pair_index)."""
    folded = data.lower().translate(NON_LETTERS_TO_ZERO)
    for gap in range(1, LETTER_PAIR_GAPS + 1):
        for (first, second), count in collections.Counter(zip(folded, folded[gap:])).items():
            if first and second:
                pairs[pair_index(gap, first - 97, second - 97)] += count


NON_LETTERS_TO_ZERO = bytes(byte if 97 <= byte <= 122 else 0 for byte in range(256))


def read_source(source, budget, file_cap):
    """Byte counts and letter-pair counts of the source, up to budget bytes,
    and the files read."""
    counts = collections.Counter()
    pairs = collections.Counter()
    taken = 0
    files_read = 0
    for index in spread(len(source.files)):
        if taken >= budget:
            break
        data = source.decode(sample_file(source.files[index], file_cap))
        data = data[:budget - taken]
        if data:
            counts.update(data)
            count_letter_pairs(data, pairs)
            taken += len(data)
            files_read += 1
    return counts, pairs, taken, files_read


def shares(counts):
    total = sum(counts.values())
    return [counts[byte] / total for byte in range(256)]


def average(distributions):
    return [sum(column) / len(distributions) for column in zip(*distributions)]


def measure(kinds, report):
    """The mixed corpus's share of each byte value and of each letter pair at
    each gap (among all positions, as a byte's share is), and what each kind
    read."""
    kind_shares = []
    kind_pair_shares = []
    summary = []
    for kind in kinds:
        sources = [source for source in kind.sources if source.files]
        if not sources:
            report(f"{kind.name}: no files found, left out")
            continue
        budget = KIND_BUDGET // len(sources)
        kind_counts = collections.Counter()
        kind_pairs = collections.Counter()
        report(f"{kind.name}:")
        for source in sources:
            counts, pairs, taken, files_read = read_source(source, budget, kind.file_cap)
            kind_counts.update(counts)
            kind_pairs.update(pairs)
            report(f"  {source.name}: {taken} bytes from {files_read} of "
                   f"{len(source.files)} files")
        kind_bytes = sum(kind_counts.values())
        if kind_bytes:
            kind_shares.append(shares(kind_counts))
            kind_pair_shares.append([kind_pairs[pair] / kind_bytes for pair in range(PAIR_ENTRIES)])
            summary.append((kind.name, kind_bytes, [s.name for s in sources]))
    if not kind_shares:
        sys.exit("byte_frequencies.py: no corpus files could be read")
    return average(kind_shares), average(kind_pair_shares), summary


def scale(distribution):
    """Entries in units of 1/65536, none below 1: a byte absent from the
    corpus is rare, not impossible."""
    table = [max(1, round(share * TABLE_TOTAL)) for share in distribution]
    assert max(table) <= 0xFFFF
    return table


def pair_ratios(distribution, pair_distribution):
    """Each letter pair's share, at each gap, over the share its letters would
    give it if they were independent (both cases of each letter counted), in
    units of 1/PAIR_RATIO_UNIT, none below 1. A pair the corpus never shows is
    rare, not impossible."""
    def folded(letter):
        return distribution[65 + letter] + distribution[97 + letter]

    table = []
    for gap in range(1, LETTER_PAIR_GAPS + 1):
        for first in LETTERS:
            for second in LETTERS:
                independent = folded(first) * folded(second)
                ratio = pair_distribution[pair_index(gap, first, second)] / independent if independent else 1
                table.append(min(0xFFFF, max(1, round(ratio * PAIR_RATIO_UNIT))))
    return table


def render_header(table, ratios, summary):
    kinds = "\n".join(f"//   {name}: {count} bytes ({', '.join(sources)})"
                      for name, count, sources in summary)
    rows = []
    for first in range(0, 256, 16):
        entries = ", ".join(f"{value:5d}" for value in table[first:first + 16])
        rows.append(f"    {entries},  // 0x{first:02X}")
    body = "\n".join(rows)
    pair_blocks = []
    for gap in range(1, LETTER_PAIR_GAPS + 1):
        pair_rows = []
        for first in LETTERS:
            start = pair_index(gap, first, 0)
            entries = ", ".join(f"{value:4d}" for value in ratios[start:start + 26])
            pair_rows.append(f"        {{{entries}}},  // {chr(97 + first)}")
        pair_blocks.append(f"    {{  // {gap} apart\n" + "\n".join(pair_rows) + "\n    },")
    pair_body = "\n".join(pair_blocks)
    return f"""\
// SPDX-License-Identifier: MIT
// How common each byte value is in typical data, in units of 1/65536: the
// entries sum to about 65536 and none is below 1, so no byte is impossible.
// Generated by bench/byte_frequencies.py; do not edit by hand. It counted a
// corpus mixed from these kinds, each weighing the same whatever its size;
// within a kind, no source gave more than an equal part of its bytes:
{kinds}
// The table is fixed because a search cannot afford to measure the text it is
// given. What the filter needs is a guess that is right on typical data; its
// worst case, when the guess is wrong, is bounded elsewhere.
#pragma once

#include <cstdint>

namespace seekra {{

inline constexpr std::uint16_t kByteFrequency[256] = {{
{body}
}};

// Nearby letters are far from independent: "th" is many times as common as
// t and h would make it, "nn" a fraction, and "l" three bytes before "k" more
// than four times ("look", "lock"). Entry [g - 1][x][y], for the letters x and
// y of either case (0 for a or A), is how common y g bytes after x is over
// the product of the two letters' frequencies (both cases each), in units of
// 1/kLetterPairRatioUnit, none below 1.
inline constexpr std::uint32_t kLetterPairRatioUnit = {PAIR_RATIO_UNIT};
inline constexpr std::uint32_t kLetterPairGaps = {LETTER_PAIR_GAPS};
inline constexpr std::uint16_t kLetterPairRatio[kLetterPairGaps][26][26] = {{
{pair_body}
}};

}}  // namespace seekra
"""


# One entry per kind: the option naming its files and the kind it fills.
CORPUS_OPTIONS = {
    "english": "English prose",
    "languages": "other languages",
    "source": "source code",
    "binary": "binaries",
    "structured": "structured text",
}


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output", default=str(DEFAULT_OUTPUT),
                        help="header to write, or - for standard output")
    corpus = parser.add_argument_group(
        "corpus", "files of each kind; with none given, this machine's defaults")
    for option, kind in CORPUS_OPTIONS.items():
        corpus.add_argument(f"--{option}", nargs="+", type=pathlib.Path, metavar="FILE",
                            help=f"files of {kind}")
    return parser.parse_args()


def kinds_from_arguments(arguments):
    """Kinds of the files given, one source each; None if none given."""
    kinds = []
    for option, name in CORPUS_OPTIONS.items():
        paths = getattr(arguments, option)
        if paths:
            file_cap = PROSE_FILE_CAP if option == "english" else FILE_CAP
            kinds.append(Kind(name, [Source("files given", sorted(paths))], file_cap))
    return kinds or None


def main():
    arguments = parse_arguments()
    to_stdout = arguments.output == "-"
    summary_stream = sys.stderr if to_stdout else sys.stdout

    def report(line):
        print(line, file=summary_stream)

    kinds = kinds_from_arguments(arguments) or default_kinds()
    distribution, pair_distribution, summary = measure(kinds, report)
    header = render_header(scale(distribution), pair_ratios(distribution, pair_distribution), summary)
    if to_stdout:
        sys.stdout.write(header)
    else:
        pathlib.Path(arguments.output).write_text(header)
        report(f"wrote {arguments.output}")


if __name__ == "__main__":
    main()
