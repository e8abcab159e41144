"""kelvane.search: a run read as a generator, the chains as the command line lists them."""

import _thread
import itertools
import signal
import threading
import time
from fractions import Fraction

import pytest
from conftest import native_threads, refusal, run_tool, search_json_lines

import kelvane

# A run that finds nothing for some 3 s: 167,960 dice of 9 faces compared in pairs.
QUIET = {"faces": 9, "max_face": 12, "min_prob": 99, "threads": 2}
# A run that finds millions of chains.
ENDLESS = {"max_face": 9, "min_prob": 55, "max_set": 100}


def as_lines(chains):
    """Chains in the command line's JSON form."""
    return [
        {
            "dice": [",".join(map(str, d)) for d in chain.dice],
            "links": [link * len(chain.dice[0]) ** 2 for link in chain.links],
        }
        for chain in chains
    ]


def wins_of(lines):
    return [{"dice": l["dice"], "links": [k["wins"] for k in l["links"]]} for l in lines]


def test_the_defaults_equal_the_command_line():
    run = kelvane.search()
    chains = list(run)
    assert chains == [
        kelvane.Chain(
            ((1, 1, 5, 5, 5, 5), (4, 4, 4, 4, 4, 4), (3, 3, 3, 3, 7, 7), (2, 2, 2, 6, 6, 6)),
            (Fraction(2, 3),) * 4,
        )
    ]
    assert as_lines(chains) == wins_of(search_json_lines())
    told = run_tool("KELVANE_SEARCH", check=False).stderr.splitlines()
    assert run.status == told[:-1]
    assert told[-1] == "Begin search from: " + run.start_die


@pytest.mark.parametrize(
    "kwargs, options",
    [
        ({"min_prob": 60, "max_set": 4}, ["--min-prob", 60, "--max-set", 4]),
        ({"every_set_once": True, "rule": "more-wins", "faces": 4, "max_face": 6, "max_set": 4},
         ["--every-set-once", "--beats", "more-wins", "--faces", 4, "--max-face", 6, "--max-set", 4]),
        ({"strongest": True, "rule": "more-wins", "max_set": 4, "disjoint": True},
         ["--strongest", "--beats", "more-wins", "--max-set", 4, "--disjoint"]),
        ({"require": [1, 1, 5, 5, 5, 5], "min_prob": 60, "max_set": 4},
         ["--require", "1,1,5,5,5,5", "--min-prob", 60, "--max-set", 4]),
    ],
)
def test_chains_come_as_the_command_line_lists_them(kwargs, options):
    assert as_lines(kelvane.search(**kwargs)) == wins_of(search_json_lines(*options))


def test_every_set_once_at_52_percent_counts_as_the_count_only_run():
    sizes = {}
    for chain in kelvane.search(min_prob=52, max_set=4, every_set_once=True):
        sizes[len(chain.dice)] = sizes.get(len(chain.dice), 0) + 1
    assert sizes == {3: 9780, 4: 121472}


def test_islice_stops_the_run_at_once():
    before = native_threads()
    run = kelvane.search(**ENDLESS)
    began = time.monotonic()
    first = list(itertools.islice(run, 10))
    assert len(first) == 10 and all(len(c.dice) == len(c.links) for c in first)
    # islice dropped the generator, which stopped and joined the run.
    assert not run.running
    assert time.monotonic() - began < 0.5
    assert run.status[-1] == "Search stopped by user"
    assert native_threads() == before  # the run's thread and its workers are gone


def test_a_closed_or_stopped_run_ends():
    run = kelvane.search(**ENDLESS)
    chains = iter(run)
    next(chains)
    chains.close()
    assert not run.running
    other = kelvane.search(**ENDLESS)
    other.stop()
    assert list(other) == [] and not other.running


@pytest.mark.parametrize("how", ["pthread_kill", "interrupt_main"])
def test_ctrl_c_while_the_run_finds_nothing(interrupt, how):
    before = native_threads()
    run = kelvane.search(**QUIET)
    if how == "pthread_kill":
        with interrupt(0.3) as sent, pytest.raises(KeyboardInterrupt):
            list(run)
        sent_at = sent.sent
    else:
        when = []

        def fire():
            when.append(time.monotonic())
            _thread.interrupt_main()

        timer = threading.Timer(0.3, fire)
        timer.start()
        with pytest.raises(KeyboardInterrupt):
            list(run)
        timer.join()
        sent_at = when[0]
    assert time.monotonic() - sent_at < 0.2
    assert not run.running and native_threads() == before


def test_a_search_keeps_the_default_sigint_handler_alone():
    assert signal.getsignal(signal.SIGINT) is signal.default_int_handler
    list(kelvane.search())
    assert signal.getsignal(signal.SIGINT) is signal.default_int_handler


@pytest.mark.parametrize(
    "kwargs, options",
    [
        ({"faces": 11}, ["--faces", 11]),
        ({"min_prob": 101}, ["--min-prob", 101]),
        ({"rule": "sometimes"}, ["--beats", "sometimes"]),
        ({"face_sum": 20, "proper": True}, ["--face-sum", 20, "--proper"]),
        ({"face_sum": 200}, ["--face-sum", 200]),
        ({"require": "1,2"}, ["--require", "1,2"]),
        ({"threads": 0}, ["--threads", 0]),
    ],
)
def test_refusals_say_what_the_command_line_says(kwargs, options):
    with pytest.raises(ValueError) as refused:
        kelvane.search(**kwargs)
    assert str(refused.value) == refusal("KELVANE_SEARCH", *options)
