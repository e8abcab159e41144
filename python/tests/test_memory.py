"""Memory refusals: MemoryError with the line the command line ends with."""

import os
import resource
import subprocess
import sys

import pytest
from conftest import tool

# Each refused before it stores anything: 3.2 GB of beating pairs, a 3.9 GB table.
CASES = [
    ("list(kelvane.search(faces=7, max_face=12, max_set=4, min_prob=50))",
     "KELVANE_SEARCH", ["--faces", "7", "--max-face", "12", "--max-set", "4", "--min-prob", "50"]),
    ("kelvane.count(16, 30)", "KELVANE_DICE", ["count", "--faces", "16", "--max-face", "30"]),
]
HEADROOM = 300 << 20

CHILD = """
import resource, sys, kelvane
size = int(open("/proc/self/status").read().split("VmSize:")[1].split()[0]) * 1024
resource.setrlimit(resource.RLIMIT_AS, (size + {headroom}, resource.RLIM_INFINITY))
try:
    {call}
except MemoryError as refused:
    print(refused)
"""


def limited_tool():
    size = resource.getrlimit(resource.RLIMIT_AS)
    resource.setrlimit(resource.RLIMIT_AS, (HEADROOM * 2, size[1]))


@pytest.mark.parametrize("call, name, args", CASES)
def test_a_search_or_count_too_large_raises_memory_error(call, name, args):
    child = subprocess.run(
        [sys.executable, "-c", CHILD.format(headroom=HEADROOM, call=call)],
        capture_output=True, text=True, env=os.environ, timeout=60,
    )
    assert child.returncode == 0, child.stderr
    said = child.stdout.strip()
    told = subprocess.run([tool(name), *args], capture_output=True, text=True,
                          preexec_fn=limited_tool)
    assert told.returncode == 1
    line = next(l for l in told.stderr.splitlines() if "ot enough memory" in l)
    # The figures of what is free differ between the two processes; what
    # is needed and why not are the same words.
    expected = line.removeprefix("kelvane-dice count: ").split(", but only")[0]
    assert said.split(", but only")[0] == expected
    assert said.endswith("under the address-space limit (ulimit -v)")
