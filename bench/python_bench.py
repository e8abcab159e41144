#!/usr/bin/env python3
"""The Python module's speed goals, each against its C++ yardstick in the same run.

    python3 bench/python_bench.py [BUILD_DIR]     (default build/bench)

1. kelvane.check of the Grime dice: within 2 times of the library call in
   C++ (ParseDiceSet and CheckDice, measured by check_call_bench).
2. kelvane.search of the defaults, read to the end: within 1.2 times of a
   whole kelvane-search run (writing to /dev/null).
3. Every set once of 6 faces 1..7 at 52 % (1,361,581 sets): the Python loop
   over the chains at least 1 million sets a second.

The check's figures are the fastest of many rounds on both sides, the
others the median of several runs; the ratios are printed with whether
the goal is met.
"""

import os
import statistics
import subprocess
import sys
import time
import timeit

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bench")
sys.path.insert(0, os.path.join(build, "python"))
import kelvane  # noqa: E402

SEARCH = os.path.join(build, "cli", "search", "kelvane-search")
CHECK_CALL = os.path.join(build, "bench", "check_call_bench")
GRIME = {
    "Red": [4, 4, 4, 4, 4, 9],
    "Blue": [2, 2, 2, 7, 7, 7],
    "Olive": [0, 5, 5, 5, 5, 5],
    "Yellow": [3, 3, 3, 3, 8, 8],
    "Magenta": [1, 1, 6, 6, 6, 6],
}


def verdict(ok):
    return "met" if ok else "NOT met"


def median_seconds(run, rounds):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def check_goal():
    # Both sides the fastest of their rounds, taken in turns three times, so
    # that other work on the machine weighs on neither more.
    calls = 2000
    python = cpp = float("inf")
    for _ in range(3):
        rounds = timeit.repeat(lambda: kelvane.check(GRIME), number=calls, repeat=15)
        python = min(python, min(rounds) / calls)
        done = subprocess.run([CHECK_CALL], capture_output=True, text=True, check=True)
        cpp = min(cpp, float(done.stdout.split()[0]))
    ratio = python / cpp
    print(f"check of the Grime dice: Python {python * 1e6:.2f} us, C++ {cpp * 1e6:.2f} us "
          f"a call: {ratio:.2f} times (goal 2): {verdict(ratio <= 2)}")


def search_goal():
    def tool():
        subprocess.run([SEARCH], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

    def module():
        assert len(list(kelvane.search())) == 1

    def start():
        subprocess.run([SEARCH, "--version"], stdout=subprocess.DEVNULL, check=True)

    tool()
    module()
    cli = median_seconds(tool, 31)
    python = median_seconds(module, 31)
    # The tool's figure holds starting a process; without it (a run of
    # --version, which searches nothing) the two do the same work.
    started = median_seconds(start, 31)
    ratio = python / cli
    print(f"search of the defaults: Python {python * 1e3:.2f} ms, kelvane-search "
          f"{cli * 1e3:.2f} ms: {ratio:.2f} times (goal 1.2): {verdict(ratio <= 1.2)}")
    if cli > started:
        print(f"  without the {started * 1e3:.2f} ms of starting the tool: "
              f"{python / (cli - started):.2f} times")


def every_set_goal():
    def module():
        n = 0
        for _chain in kelvane.search(min_prob=52, every_set_once=True):
            n += 1
        assert n == 1361581, n

    def tool():
        subprocess.run([SEARCH, "--every-set-once", "--min-prob", "52"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

    python = median_seconds(module, 5)
    cli = median_seconds(tool, 5)
    rate = 1361581 / python
    print(f"every set once at 52 %: 1,361,581 sets in {python:.3f} s in Python, "
          f"{rate / 1e6:.2f} million a second (goal 1): {verdict(rate >= 1e6)}; "
          f"kelvane-search writes them as text in {cli:.3f} s")


if __name__ == "__main__":
    print(f"CPUs this process may use: {len(os.sched_getaffinity(0))}")
    check_goal()
    search_goal()
    every_set_goal()
