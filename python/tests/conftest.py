"""What the tests share: the command-line tools of the same build, run for
the answers the module must equal, and a way to interrupt the main thread."""

import json
import os
import signal
import subprocess
import threading
import time

import pytest

GRIME = {
    "Red": [4, 4, 4, 4, 4, 9],
    "Blue": [2, 2, 2, 7, 7, 7],
    "Olive": [0, 5, 5, 5, 5, 5],
    "Yellow": [3, 3, 3, 3, 8, 8],
    "Magenta": [1, 1, 6, 6, 6, 6],
}
EFRON = [[0, 0, 4, 4, 4, 4], [3, 3, 3, 3, 3, 3], [2, 2, 2, 2, 6, 6], [1, 1, 1, 5, 5, 5]]


def tool(name):
    path = os.environ.get(name)
    if not path:
        pytest.skip(f"{name} names no tool of this build")
    return path


def run_tool(name, *args, check=True):
    """The tool's standard output; with check=False also its status and error."""
    done = subprocess.run([tool(name), *map(str, args)], capture_output=True, text=True)
    if check:
        assert done.returncode == 0, done.stderr
        return done.stdout
    return done


def dice_json(*args):
    return run_tool("KELVANE_DICE", *args)


def search_json_lines(*args):
    return [json.loads(line) for line in run_tool("KELVANE_SEARCH", "--format", "json", *args).splitlines()]


def refusal(name, *args):
    """The message of a refused command line, without the tool's name."""
    done = run_tool(name, *args, check=False)
    assert done.returncode == 2, done.stderr
    first = done.stderr.splitlines()[0]
    return first.split(": ", 1)[1]


def native_threads():
    """The threads of this process as the system counts them, the engine's included."""
    with open("/proc/self/status") as status:
        return int(next(l for l in status if l.startswith("Threads:")).split()[1])


class Interrupter:
    """Sends SIGINT to the main thread after `delay` seconds, as Ctrl-C does."""

    def __init__(self, delay):
        self.sent = None
        self._main = threading.main_thread().ident
        self._timer = threading.Timer(delay, self._fire)

    def _fire(self):
        self.sent = time.monotonic()
        signal.pthread_kill(self._main, signal.SIGINT)

    def __enter__(self):
        self._timer.start()
        return self

    def __exit__(self, *exc):
        self._timer.cancel()
        self._timer.join()
        return False


@pytest.fixture
def interrupt():
    return Interrupter
