"""kelvane.design: the set, its proof and its check."""

import json
import re
import time
from fractions import Fraction

import pytest
from conftest import dice_json, native_threads, refusal

import kelvane


def without_seconds(line):
    line = json.loads(line)
    del line["design"]["seconds"]
    # "proved in 0.02 s", "found in 0.05 s": the time alone may differ.
    line["design"]["status"] = re.sub(r"[0-9.]+ s", "t s", line["design"]["status"])
    return line


@pytest.mark.parametrize(
    "kwargs, options",
    [
        ({"dice": 3, "faces": 6}, ["--dice", 3, "--faces", 6]),
        ({"dice": 4, "faces": 6, "threads": 2}, ["--dice", 4, "--faces", 6, "--threads", 2]),
        ({"dice": 3, "faces": 5, "at_least": "14/25"}, ["--dice", 3, "--faces", 5, "--at-least", "14/25"]),
        ({"dice": 3, "faces": 4, "matrix": "A>B>=10, B>C>=10, C>A>=10"},
         ["--dice", 3, "--faces", 4, "--matrix", "A>B>=10, B>C>=10, C>A>=10"]),
    ],
)
def test_designs_equal_the_command_line(kwargs, options):
    designed = kelvane.design(**kwargs)
    line = dice_json("design", "--format", "json", "--method", "branch", *options).splitlines()[0]
    again = kelvane.design(**kwargs, method="branch")
    assert without_seconds(again.to_json()) == without_seconds(line)
    # Whichever method proves it, the answer is the same.
    assert designed.best == again.best and designed.bound == again.bound


def test_three_dice_of_six_faces_are_proved_at_7_12():
    strongest = kelvane.design(3, 6)
    assert strongest.optimal and strongest.complete
    assert strongest.best == strongest.bound == Fraction(21, 36)
    assert list(strongest.dice) == ["D1", "D2", "D3"]
    check = strongest.check
    assert check.dice == strongest.dice
    links = [check.pair("D1", "D2"), check.pair("D2", "D3"), check.pair("D3", "D1")]
    assert all(p.beats for p in links)
    assert min(p.probability for p in links) == Fraction(7, 12)
    assert strongest.status.startswith("optimal: no set reaches 22/36")


def test_all_lists_every_strongest_set_as_the_command_line():
    every = kelvane.design(3, 4, all=True)
    lines = dice_json("design", "--format", "json", "--dice", 3, "--faces", 4, "--all").splitlines()
    # The command streams each set with what is known when it is written and
    # ends with the run's whole account; each Design carries that account.
    *sets, account = [json.loads(l) for l in lines]
    assert len(every) == len(sets) == account["design"]["sets"] > 1
    for designed, line in zip(every, sets):
        mine = json.loads(designed.to_json())
        assert mine["dice"] == line["dice"] and mine["pairs"] == line["pairs"]
    assert without_seconds(json.dumps(account))["design"]["status"] == without_seconds(
        every[-1].to_json())["design"]["status"]
    assert all(d.optimal and d.complete for d in every)
    assert len(kelvane.design(3, 4, all=True, limit=1)) == 1


def test_an_impossible_target_is_an_answer():
    impossible = kelvane.design(3, 4, at_least="3/4")
    assert impossible.dice == {} and impossible.check is None
    assert impossible.status.startswith("impossible")


@pytest.mark.parametrize(
    "kwargs, options",
    [
        ({"dice": 2}, ["--dice", 2, "--faces", 6]),
        ({"faces": 41}, ["--dice", 3, "--faces", 41]),
        ({"at_least": "x"}, ["--dice", 3, "--faces", 6, "--at-least", "x"]),
        ({"matrix": "A>Z>=3"}, ["--dice", 3, "--faces", 6, "--matrix", "A>Z>=3"]),
        ({"method": "magic"}, ["--dice", 3, "--faces", 6, "--method", "magic"]),
    ],
)
def test_refusals_say_what_the_command_line_says(kwargs, options):
    with pytest.raises(ValueError) as refused:
        kelvane.design(**kwargs)
    assert str(refused.value) == refusal("KELVANE_DICE", "design", *options)


def test_ctrl_c_stops_a_long_design(interrupt):
    # Three dice of 30 faces take more than 10 s to prove. The design looks
    # at its stop flag a few times a second (kelvane-dice design answers
    # SIGINT in about 0.2 s as well); the call returns once it has stopped.
    before = native_threads()
    with interrupt(0.2) as sent, pytest.raises(KeyboardInterrupt):
        kelvane.design(3, 30, threads=2)
    assert native_threads() == before
    assert time.monotonic() - sent.sent < 1.0
