"""Non-transitive dice: check a set, count chains, design and search.

The engine is C++ (the compiled core ``_kelvane``); this layer only gives it
keyword arguments, named tuples, exact ``Fraction`` values and generators.
Arguments are read by the command-line tools' own option readers, so a bad
one raises ``ValueError`` with the tools' message.
"""

from __future__ import annotations

import json as _json
from fractions import Fraction
from typing import NamedTuple

from . import _kelvane

__all__ = [
    "Chain",
    "Check",
    "Count",
    "Cycle",
    "Design",
    "Pair",
    "Players",
    "Search",
    "Sums",
    "check",
    "count",
    "design",
    "search",
]


def _share(wins, total):
    # The command line writes a pair no face pair of which is won as 0/1.
    return Fraction(wins, total) if total else Fraction(0)


class Pair(NamedTuple):
    """How die ``a`` does against die ``b``, counted over every pair of faces."""

    a: str
    b: str
    wins: int
    ties: int
    losses: int
    beats: bool

    @property
    def total(self) -> int:
        return self.wins + self.ties + self.losses

    @property
    def probability(self) -> Fraction:
        return _share(self.wins, self.total)


class Cycle(NamedTuple):
    """A closed chain of the set, from its first die in the set's order."""

    dice: tuple
    weakest: Fraction
    weakest_link: tuple


class Sums(NamedTuple):
    """The same pairs when each player throws ``k`` copies of a die and adds them."""

    k: int
    pairs: list
    fates: dict  # (a, b) of every link of one die each -> "holds", "reverses", ...


class Players(NamedTuple):
    """Whether every choice of ``m - 1`` dice by the opponents leaves a die beating all."""

    m: int
    ok: bool
    counterexample: tuple


def _option(args, name, value):
    if value is not None:
        args += [name, value]


class Check:
    """The check of one set of dice; see :func:`check`."""

    def __init__(self, core):
        self._core = core

    @property
    def names(self) -> list:
        return self._core.names

    @property
    def dice(self) -> dict:
        """Each die's faces by name, in the set's order."""
        return dict(zip(self._core.names, self._core.faces))

    @property
    def rule(self) -> str:
        return self._core.rule

    def _pairs(self, cells):
        names = self._core.names
        n = len(names)
        return [
            Pair(names[a], names[b], *cells[a * n + b])
            for a in range(n)
            for b in range(n)
            if a != b
        ]

    @property
    def pairs(self) -> list:
        """Every ordered pair of different dice, in the JSON's order."""
        return self._pairs(self._core.cells())

    def pair(self, a, b) -> Pair:
        """The pair of two dice given by name or by place."""
        names = self._core.names
        i = names.index(a) if isinstance(a, str) else a
        j = names.index(b) if isinstance(b, str) else b
        return Pair(names[i], names[j], *self._core.cells()[i * len(names) + j])

    def matrix(self, of: str = "probability"):
        """A numpy array, row die against column die (the diagonal included):
        ``of`` is "probability" (floats), "wins", "ties", "losses" or "beats"."""
        import numpy

        n = len(self._core.names)
        cells = self._core.cells()
        if of == "probability":
            values = [_share(w, w + t + l) for w, t, l, _ in cells]
            return numpy.array([float(v) for v in values]).reshape(n, n)
        index = {"wins": 0, "ties": 1, "losses": 2, "beats": 3}.get(of)
        if index is None:
            raise ValueError(f'of takes probability, wins, ties, losses or beats, not "{of}"')
        dtype = bool if of == "beats" else numpy.uint64
        return numpy.array([c[index] for c in cells], dtype=dtype).reshape(n, n)

    @property
    def cycles(self) -> list:
        """Every cycle listed, longest first (at most the first 1,000)."""
        names = self._core.names
        out = []
        for dice, weakest, wins, total in self._core.cycles:
            named = tuple(names[d] for d in dice)
            link = (named[weakest], named[(weakest + 1) % len(named)])
            out.append(Cycle(named, _share(wins, total), link))
        return out

    @property
    def cycle_counts(self) -> dict:
        """The number of cycles of each length, counted exactly."""
        return {k: c for k, c in enumerate(self._core.cycle_counts) if k >= 2}

    @property
    def cycle_total(self) -> int:
        return self._core.cycle_total

    @property
    def all_cycles_listed(self) -> bool:
        return self._core.all_cycles_listed

    @property
    def cycle_through_every_die(self) -> bool:
        return self._core.cycle_through_every_die

    @property
    def left_out(self) -> list:
        """What the check left out for the set's size, one line each
        ("cycles: 17 dice, counted for up to 16"); empty when nothing was."""
        return list(self._core.left_out)

    @property
    def answers(self) -> dict:
        """For each die, the dice that beat it, strongest first."""
        names = self._core.names
        return {names[d]: tuple(names[b] for b in by) for d, by in self._core.answers}

    @property
    def sums(self) -> list:
        names = self._core.names
        return [
            Sums(k, self._pairs(cells), {(names[a], names[b]): fate for a, b, fate in links})
            for k, cells, links in self._core.sums
        ]

    @property
    def players(self) -> list:
        names = self._core.names
        return [
            Players(m, ok, tuple(names[d] for d in counter))
            for m, ok, counter in self._core.players
        ]

    def to_json(self) -> str:
        """Exactly what ``kelvane-dice check --format json`` prints."""
        return self._core.to_json()

    def to_dot(self) -> str:
        """Exactly what ``kelvane-dice check --dot`` prints."""
        return self._core.to_dot()

    def __str__(self) -> str:
        return self._core.report()

    def __repr__(self) -> str:
        return f"<kelvane.Check of {', '.join(self._core.names)} under {self.rule}>"


def check(dice, rule="more-wins", sums=None, players=None) -> Check:
    """Checks a set of dice exactly.

    ``dice`` is a list of dice, each a list of ints (named A, B, C, ...) or a
    text as the command line takes it, or a dict of name -> faces. ``sums``
    is the largest k of the sums (1 for none; 3 when not given), ``players``
    only the game of that many players (every number when not given).
    """
    names = None
    if isinstance(dice, dict):
        names = list(dice.keys())
        dice = list(dice.values())
    options = []
    if rule != "more-wins":
        options += ["--rule", rule]
    _option(options, "--sums", sums)
    _option(options, "--players", players)
    return Check(_kelvane.check(dice, names, options))


class Count(int):
    """The number of closed chains (an int), with what it was counted among."""

    dice: int
    sets: int

    @property
    def share(self):
        """The chains over the sets of different dice; None without a set."""
        return Fraction(int(self), self.sets) if self.sets else None


def count(faces, max_face, rule="over-half", set=3, threads=None) -> Count:
    """The closed chains of ``set`` different dice, each cyclic order once,
    among all dice of ``faces`` sorted faces with values 1..``max_face``:
    counted exactly, never listed. The rules are those of
    ``kelvane-dice count --beats``."""
    options = ["--faces", faces, "--max-face", max_face, "--beats", rule, "--set", set]
    _option(options, "--threads", threads)
    chains, dice, sets = _kelvane.count(options)
    result = Count(int(chains))
    result.dice = int(dice)
    result.sets = int(sets)
    return result


class Design:
    """A designed set of dice, what its run proved, and its check; see :func:`design`."""

    def __init__(self, line):
        self._line = line
        self._object = _json.loads(line)
        self._design = self._object["design"]
        self._check = None

    @property
    def dice(self) -> dict:
        """The dice by name, each with the smallest values that keep every comparison."""
        return {d["name"]: tuple(d["faces"]) for d in self._object.get("dice", [])}

    @property
    def check(self):
        """The check of the set (one throw each, no sums), as :func:`check`
        gives it; None without a set, or past 30 faces, where a design's
        output stops giving the check's whole report."""
        dice = self.dice
        if self._check is None and dice and all(len(d) <= 30 for d in dice.values()):
            self._check = check(dice, sums=1)
        return self._check

    def _fraction(self, key):
        text = self._design.get(key)
        return Fraction(text) if text else None

    @property
    def best(self):
        """Maximising: the weakest link of the set, as a Fraction."""
        return self._fraction("best")

    @property
    def bound(self):
        """Maximising: the proven bound; no set's weakest link passes it."""
        return self._fraction("bound")

    @property
    def optimal(self) -> bool:
        return self._design["optimal"]

    @property
    def complete(self) -> bool:
        return self._design["complete"]

    @property
    def seconds(self) -> float:
        return self._design["seconds"]

    @property
    def method(self) -> str:
        return self._design["method"]

    @property
    def status(self) -> str:
        return self._design["status"]

    @property
    def target(self) -> str:
        return self._design["target"]

    def to_json(self) -> str:
        """The line of ``kelvane-dice design --format json`` (without its line end)."""
        return self._line

    def __repr__(self) -> str:
        return f"<kelvane.Design {self.status}>"


def design(
    dice=3,
    faces=6,
    maximize=True,
    at_least=None,
    matrix=None,
    max_value=None,
    time_limit=None,
    threads=None,
    method=None,
    all=False,
    limit=None,
):
    """Finds the strongest cycle of ``dice`` dice of ``faces`` faces (or one
    whose links are all ``at_least`` a share, or one that meets a ``matrix``
    of targets such as "A>B>=24, A>C=20") and proves what no set can do.
    With ``all``, a list of every set that meets the target (maximising:
    that reaches the best), each once, at most ``limit`` of them."""
    options = ["--dice", dice, "--faces", faces]
    if matrix is not None:
        options += ["--matrix", matrix]
    elif at_least is not None:
        options += ["--cycle", "--at-least", at_least]
    elif maximize:
        options += ["--cycle", "--maximize"]
    else:
        raise ValueError("maximize=False needs at_least or matrix")
    _option(options, "--max-value", max_value)
    _option(options, "--time-limit", time_limit)
    _option(options, "--threads", threads)
    _option(options, "--method", method)
    if all:
        options.append("--all")
    _option(options, "--limit", limit)
    lines = _kelvane.design(options)
    if not all:
        return Design(lines[0])
    # A run without a set writes the design's own object alone.
    return [Design(line) for line in lines if '"dice"' in line]


class Chain(NamedTuple):
    """A closed chain: each die beats the next, the last beats the first.
    ``links[i]`` is the share of face pairs ``dice[i]`` wins against the next."""

    dice: tuple
    links: tuple


def _die_text(die):
    return die if isinstance(die, str) else ",".join(map(str, die))


class Search:
    """A search run; iterate it for its chains as they are found. The run
    goes on a thread of its own while chains are read and stops as soon as
    the iteration ends, is closed or is dropped."""

    def __init__(self, options):
        self._run = _kelvane.SearchRun(options, Chain, Fraction)

    def __iter__(self):
        run = self._run
        try:
            while True:
                block = run.next_block()
                if block is None:
                    break
                yield from block
        finally:
            run.stop()
        refusal = run.memory_refusal
        if refusal:
            raise MemoryError(refusal)

    def stop(self):
        """Ends the run; the chains not yet read are dropped."""
        self._run.stop()

    @property
    def running(self) -> bool:
        return self._run.running

    @property
    def status(self) -> list:
        """The status lines, as the window's status box shows them."""
        return self._run.status

    @property
    def start_die(self) -> str:
        """The die a new search would resume from ("Begin search from")."""
        return self._run.start_die

    def __repr__(self) -> str:
        return f"<kelvane.Search {'running' if self.running else 'ended'}>"


def search(
    faces=6,
    max_face=7,
    min_prob=66,
    max_set=5,
    start=None,
    every_set_once=False,
    rule=None,
    strongest=False,
    require=(),
    face_sum=None,
    proper=False,
    disjoint=False,
    use_all=False,
    threads=None,
) -> Search:
    """The search of the window's Solve button (or, with ``every_set_once``
    or any of the options after it, every set once), as a run whose chains
    are read as they come: ``for chain in kelvane.search(): ...``."""
    options = ["--faces", faces, "--max-face", max_face, "--min-prob", min_prob]
    options += ["--max-set", max_set]
    _option(options, "--start", None if start is None else _die_text(start))
    if every_set_once:
        options.append("--every-set-once")
    _option(options, "--beats", rule)
    for flag, on in (("--strongest", strongest), ("--proper", proper),
                     ("--disjoint", disjoint), ("--use-all", use_all)):
        if on:
            options.append(flag)
    # One die (a text or a sequence of ints) or a sequence of dice.
    one = isinstance(require, str) or (len(require) > 0 and isinstance(require[0], int))
    for die in [require] if one else require:
        options += ["--require", _die_text(die)]
    _option(options, "--face-sum", face_sum)
    _option(options, "--threads", threads)
    return Search([str(o) for o in options])
