# SPDX-License-Identifier: MIT
"""python -m seekra.bench: seekra against what Python has, in one process.

Each row times seekra and the alternative in turn, round after round, and
keeps each one's best round, so that the ratio holds on a busy machine. Every answer is checked against the alternative's while it is
timed: a fast wrong answer fails the run.

The English text is Python's own documentation (pydoc_data), or the file
given with --text; the DNA is generated. Each haystack is 4 MiB.
"""

import argparse
import random
import re
import sys
import threading
import time
import timeit

import seekra

HAYSTACK_BYTES = 4 * 2**20


def english(path):
    if path is not None:
        with open(path, "rb") as file:
            text = file.read()
    else:
        import pydoc_data.topics

        text = "\n\n".join(pydoc_data.topics.topics.values()).encode("utf-8")
    return (text * (HAYSTACK_BYTES // len(text) + 1))[:HAYSTACK_BYTES]


def dna():
    rng = random.Random(39)
    return bytes(rng.choice(b"ACGT") for _ in range(HAYSTACK_BYTES))


def absent_passage(text, length, position):
    """A passage of the text with one byte changed, found nowhere in the
    text even with case ignored: as hard to rule out as a needle can be."""
    passage = bytearray(text[position : position + length])
    alphabet = sorted(set(text[: 1 << 16].lower()))
    lowered = text.lower()
    middle = length // 2
    for replacement in alphabet:
        passage[middle] = replacement
        if lowered.find(bytes(passage).lower()) < 0:
            return bytes(passage)
    raise RuntimeError("no absent passage here")


class Timing:
    """One statement's timer. timeit runs the statement in a loop of its own,
    with no call around it, so that the cost of a call on a tiny haystack is
    the call's alone."""

    def __init__(self, statement, namespace, least_seconds):
        self.statement, self.namespace = statement, namespace
        self.timer = timeit.Timer(statement, globals=namespace)
        calls, _ = self.timer.autorange()  # calls that take at least 0.2 s
        self.calls = max(1, int(calls * least_seconds / 0.2))
        self.best = float("inf")

    def round(self, expected):
        self.best = min(self.best, self.timer.timeit(self.calls) / self.calls)
        result = eval(self.statement, self.namespace)
        if result != expected:
            raise AssertionError(f"{self.statement}: {result!r}, not {expected!r}")


class Row:
    def __init__(self, target, goal, seekra_label, other_label):
        self.target, self.goal = target, goal
        self.seekra_label, self.other_label = seekra_label, other_label
        self.seekra_seconds = self.other_seconds = None

    @property
    def ratio(self):
        return self.other_seconds / self.seekra_seconds

    def met(self):
        return self.ratio >= self.goal


def compare(target, goal, seekra_label, seekra_statement, other_label, other_statement, namespace, options):
    """Rounds of the two statements in turn, each one's best round kept."""
    row = Row(target, goal, seekra_label, other_label)
    expected = eval(other_statement, namespace)
    seconds = options.seconds / options.rounds
    other = Timing(other_statement, namespace, seconds)
    mine = Timing(seekra_statement, namespace, seconds)
    for _ in range(options.rounds):
        other.round(expected)
        mine.round(expected)
    row.other_seconds, row.seekra_seconds = other.best, mine.best
    return row


def thread_throughput(finder, haystack, expected, threads, seconds):
    """Searches a second by `threads` threads sharing one Finder."""
    done = [0] * threads
    stop = threading.Event()
    barrier = threading.Barrier(threads + 1)

    def work(index):
        barrier.wait()
        while not stop.is_set():
            if finder.find(haystack) != expected:
                raise AssertionError("wrong answer in a thread")
            done[index] += 1

    pool = [threading.Thread(target=work, args=(k,)) for k in range(threads)]
    for thread in pool:
        thread.start()
    barrier.wait()
    begin = time.perf_counter()
    time.sleep(seconds)
    stop.set()
    for thread in pool:
        thread.join()
    return sum(done) / (time.perf_counter() - begin)


def rows(options):
    text = english(options.text)
    genome = dna()
    needle = absent_passage(text, 16, len(text) // 3)
    tiny = text[1000:1016]
    namespace = {
        "seekra": seekra,
        "find": seekra.find,
        "rfind": seekra.rfind,
        "text": text,
        "needle": needle,
        "finder": seekra.Finder(needle),
        "upper": needle.upper(),
        "pattern": re.compile(re.escape(needle.upper()), re.IGNORECASE),
        "genome": genome,
        "dna_needle": absent_passage(genome, 32, len(genome) // 3),
        "tiny": tiny,
        "tiny_needle": b"zqx",
        "tiny_finder": seekra.Finder(b"zqx"),
    }

    def row(target, goal, seekra_label, seekra_statement, other_label, other_statement):
        return compare(target, goal, seekra_label, seekra_statement, other_label, other_statement, namespace, options)

    yield row("English, absent 16 bytes", 5, "seekra.find", "find(text, needle)", "bytes.find", "text.find(needle)")
    yield row("English, absent 16 bytes", 5, "Finder.find", "finder.find(text)", "bytes.find", "text.find(needle)")
    yield row("English, ignore_case", 10, "seekra.find ic", "find(text, upper, ignore_case=True)",
              "lower().find", "text.lower().find(upper.lower())")
    yield row("English, ignore_case", 20, "seekra.find ic", "find(text, upper, ignore_case=True)",
              "re IGNORECASE", "(lambda m: m.start() if m else -1)(pattern.search(text))")
    yield row("A/C/G/T, absent 32 bytes", 10, "seekra.find", "find(genome, dna_needle)",
              "bytes.find", "genome.find(dna_needle)")
    yield row("English, rfind", 5, "seekra.rfind", "rfind(text, needle)", "bytes.rfind", "text.rfind(needle)")
    # A cost the other way up: at most 1.5 times bytes.find's.
    yield row("16-byte haystack, a call", 1 / 1.5, "seekra.find", "find(tiny, tiny_needle)",
              "bytes.find", "tiny.find(tiny_needle)")
    yield row("16-byte haystack, a call", 1 / 1.5, "Finder.find", "tiny_finder.find(tiny)",
              "bytes.find", "tiny.find(tiny_needle)")

    finder = namespace["finder"]
    # Four threads' throughput over one's, as the time a search takes one
    # thread against the time between searches finished by four together.
    threads = Row("4 threads, one Finder", 3, "4 threads", "1 thread")
    expected = text.find(needle)
    threads.other_seconds = 1 / thread_throughput(finder, text, expected, 1, options.thread_seconds)
    threads.seekra_seconds = 1 / thread_throughput(finder, text, expected, 4, options.thread_seconds)
    yield threads


def describe(seconds):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if seconds >= scale:
            return f"{seconds / scale:7.2f} {unit}"
    return f"{seconds / 1e-9:7.2f} ns"


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python -m seekra.bench", description=__doc__.split("\n\n")[0])
    parser.add_argument("--text", help="an English text to search instead of Python's documentation")
    parser.add_argument("--quick", action="store_true", help="a short run: the answers checked, the times rough")
    options = parser.parse_args(argv)
    options.rounds, options.seconds, options.thread_seconds = (3, 0.05, 0.2) if options.quick else (7, 1.0, 2.0)

    print(f"seekra {seekra.__version__}, Python {sys.version.split()[0]}")
    print(f"{'target':27} {'seekra':15} {'time':>10} {'against':15} {'time':>10} {'ratio':>7} {'goal':>6}")
    missed = 0
    for row in rows(options):
        goal = f">={row.goal:g}" if row.goal >= 1 else f"<={1 / row.goal:g}x"
        ratio = f"{row.ratio:6.2f}x" if row.goal >= 1 else f"{1 / row.ratio:6.2f}x"
        verdict = "met" if row.met() else "NOT MET"
        missed += not row.met()
        print(f"{row.target:27} {row.seekra_label:15} {describe(row.seekra_seconds):>10} "
              f"{row.other_label:15} {describe(row.other_seconds):>10} {ratio:>7} {goal:>6} {verdict}")
    print("every target met" if missed == 0 else f"{missed} targets not met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
