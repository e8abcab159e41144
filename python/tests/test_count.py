"""kelvane.count: exact counts as Python ints, the command line's figures."""

import json
import time
from fractions import Fraction

import pytest
from conftest import dice_json, native_threads, refusal, run_tool

import kelvane


def test_the_search_count_of_three_dice_at_52_percent():
    counted = kelvane.count(6, 7, rule="min-prob:52")
    listed = run_tool("KELVANE_SEARCH", "--count-only", "--min-prob", 52, "--max-set", 3)
    assert "3 dice: 9780" in listed.splitlines()
    assert counted == 9780 and type(counted) is kelvane.Count and isinstance(counted, int)


@pytest.mark.parametrize(
    "args, kwargs",
    [
        ((6, 30), {}),  # the PE376 figure of six faces 1..30
        ((4, 20), {"rule": "more-wins", "set": 4}),
        ((6, 411), {}),  # past 64 bits
        ((2, 2), {"set": 4}),  # fewer dice than a set needs
    ],
)
def test_counts_equal_the_command_line(args, kwargs):
    counted = kelvane.count(*args, **kwargs)
    options = ["--faces", args[0], "--max-face", args[1]]
    options += ["--beats", kwargs.get("rule", "over-half"), "--set", kwargs.get("set", 3)]
    line = json.loads(dice_json("count", "--format", "json", *options))
    assert counted == int(line["chains"])
    assert (counted.dice, counted.sets) == (line["dice"], int(line["sets"]))
    assert counted.share == (Fraction(line["share"]) if line["share"] else None)


def test_pe376_count():
    assert kelvane.count(6, 30) == 973059630185670


@pytest.mark.parametrize(
    "kwargs, options",
    [
        ({"faces": 0, "max_face": 7}, ["--faces", 0, "--max-face", 7]),
        ({"faces": 6, "max_face": 7, "set": 7}, ["--faces", 6, "--max-face", 7, "--set", 7]),
        ({"faces": 6, "max_face": 7, "rule": "most"}, ["--faces", 6, "--max-face", 7, "--beats", "most"]),
        ({"faces": 20, "max_face": 100, "set": 4}, ["--faces", 20, "--max-face", 100, "--set", 4]),
        ({"faces": 6, "max_face": 7, "threads": 0}, ["--faces", 6, "--max-face", 7, "--threads", 0]),
    ],
)
def test_refusals_say_what_the_command_line_says(kwargs, options):
    with pytest.raises(ValueError) as refused:
        kelvane.count(**kwargs)
    assert str(refused.value) == refusal("KELVANE_DICE", "count", *options)


def test_ctrl_c_stops_a_long_count(interrupt):
    # 14 faces 1..30 take some 6 s on two threads. The count tests its stop
    # flag within its pieces (6 to 20 ms from the interrupt to the
    # KeyboardInterrupt here); the call returns once the count has stopped
    # and its threads are gone.
    before = native_threads()
    with interrupt(0.2) as sent, pytest.raises(KeyboardInterrupt):
        kelvane.count(14, 30, threads=2)
    assert native_threads() == before
    assert time.monotonic() - sent.sent < 1.0
