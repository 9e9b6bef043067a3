# SPDX-License-Identifier: MIT
"""Many threads share one Finder, and the functions' compiled needles."""

import random
import threading
import time

import seekra
from support import expected

THREADS = 16


def run_together(work):
    """Runs work(index) on THREADS threads at once and re-raises the first failure."""
    failures = []
    barrier = threading.Barrier(THREADS)

    def body(index):
        barrier.wait()
        try:
            work(index)
        except BaseException as failure:  # reported to the test's own thread
            failures.append(failure)

    threads = [threading.Thread(target=body, args=(index,)) for index in range(THREADS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if failures:
        raise failures[0]


def haystacks():
    # Long enough that every search runs without the GIL.
    rng = random.Random(39)
    texts = []
    for k in range(4):
        text = bytearray(rng.choice(b"ACGT") for _ in range(200_000 + k))
        text[1000 * (k + 1) : 1000 * (k + 1) + 12] = b"GATTACAGATTA"
        text[-500 - k : -500 - k + 12] = b"gattacagatta"
        texts.append(bytes(text))
    return texts


def test_many_threads_on_one_finder():
    texts = haystacks()
    finder = seekra.Finder(b"GATTACAGATTA", ignore_case=True)
    answers = [
        {operation: expected(operation, text, b"GATTACAGATTA", ignore_case=True) for operation in ("find", "rfind", "count")}
        for text in texts
    ]

    def work(index):
        for round in range(20):
            which = (index + round) % len(texts)
            text = memoryview(texts[which])
            assert finder.find(text) == answers[which]["find"]
            assert finder.rfind(text) == answers[which]["rfind"]
            assert finder.count(text) == answers[which]["count"]
            assert list(finder.finditer(text)) == [answers[which]["find"], answers[which]["rfind"]]

    run_together(work)


def test_many_threads_through_the_functions():
    # More needles than the compiled-needle cache keeps, so that threads
    # compile, evict and reuse entries while others search with them.
    texts = haystacks()
    rng = random.Random(7)
    needles = [bytes(rng.choice(b"ACGT") for _ in range(rng.randint(1, 20))) for _ in range(400)]

    def work(index):
        local = random.Random(index)
        for _ in range(150):
            needle = local.choice(needles)
            text = local.choice(texts)[: local.randint(0, 40_000)]
            ignore_case = local.random() < 0.5
            for operation in ("find", "rfind", "count"):
                want = expected(operation, text, needle, ignore_case=ignore_case)
                assert getattr(seekra, operation)(text, needle, ignore_case=ignore_case) == want

    run_together(work)


def test_one_iterator_advanced_from_many_threads():
    # Each match is yielded once, to one thread or another; a thread that
    # finds another inside next() is told so.
    text = (b"." * 30_000 + b"x") * 64
    matches = seekra.Finder(b"x").finditer(text)
    seen = []

    def work(index):
        while True:
            try:
                at = next(matches)
            except StopIteration:
                return
            except ValueError as busy:
                assert "already executing" in str(busy)
                time.sleep(0.001)  # let the searching thread have the GIL back
                continue
            seen.append(at)

    run_together(work)
    assert sorted(seen) == [30_000 + 30_001 * k for k in range(64)]
