from fractions import Fraction
from typing import Iterator, Mapping, NamedTuple, Sequence, Union

import numpy

Die = Union[Sequence[int], str]

class Pair(NamedTuple):
    a: str
    b: str
    wins: int
    ties: int
    losses: int
    beats: bool
    @property
    def total(self) -> int: ...
    @property
    def probability(self) -> Fraction: ...

class Cycle(NamedTuple):
    dice: tuple[str, ...]
    weakest: Fraction
    weakest_link: tuple[str, str]

class Sums(NamedTuple):
    k: int
    pairs: list[Pair]
    fates: dict[tuple[str, str], str]

class Players(NamedTuple):
    m: int
    ok: bool
    counterexample: tuple[str, ...]

class Check:
    @property
    def names(self) -> list[str]: ...
    @property
    def dice(self) -> dict[str, tuple[int, ...]]: ...
    @property
    def rule(self) -> str: ...
    @property
    def pairs(self) -> list[Pair]: ...
    def pair(self, a: str | int, b: str | int) -> Pair: ...
    def matrix(self, of: str = ...) -> numpy.ndarray: ...
    @property
    def cycles(self) -> list[Cycle]: ...
    @property
    def cycle_counts(self) -> dict[int, int]: ...
    @property
    def cycle_total(self) -> int: ...
    @property
    def all_cycles_listed(self) -> bool: ...
    @property
    def cycle_through_every_die(self) -> bool: ...
    @property
    def left_out(self) -> list[str]: ...
    @property
    def answers(self) -> dict[str, tuple[str, ...]]: ...
    @property
    def sums(self) -> list[Sums]: ...
    @property
    def players(self) -> list[Players]: ...
    def to_json(self) -> str: ...
    def to_dot(self) -> str: ...

def check(
    dice: Sequence[Die] | Mapping[str, Die],
    rule: str = "more-wins",
    sums: int | None = None,
    players: int | None = None,
) -> Check: ...

class Count(int):
    dice: int
    sets: int
    @property
    def share(self) -> Fraction | None: ...

def count(
    faces: int, max_face: int, rule: str = "over-half", set: int = 3, threads: int | None = None
) -> Count: ...

class Design:
    @property
    def dice(self) -> dict[str, tuple[int, ...]]: ...
    @property
    def check(self) -> Check | None: ...
    @property
    def best(self) -> Fraction | None: ...
    @property
    def bound(self) -> Fraction | None: ...
    @property
    def optimal(self) -> bool: ...
    @property
    def complete(self) -> bool: ...
    @property
    def seconds(self) -> float: ...
    @property
    def method(self) -> str: ...
    @property
    def status(self) -> str: ...
    @property
    def target(self) -> str: ...
    def to_json(self) -> str: ...

def design(
    dice: int = 3,
    faces: int = 6,
    maximize: bool = True,
    at_least: str | float | None = None,
    matrix: str | None = None,
    max_value: int | None = None,
    time_limit: float | None = None,
    threads: int | None = None,
    method: str | None = None,
    all: bool = False,
    limit: int | None = None,
) -> Design | list[Design]: ...

class Chain(NamedTuple):
    dice: tuple[tuple[int, ...], ...]
    links: tuple[Fraction, ...]

class Search:
    def __iter__(self) -> Iterator[Chain]: ...
    def stop(self) -> None: ...
    @property
    def running(self) -> bool: ...
    @property
    def status(self) -> list[str]: ...
    @property
    def start_die(self) -> str: ...

def search(
    faces: int = 6,
    max_face: int = 7,
    min_prob: int = 66,
    max_set: int = 5,
    start: Die | None = None,
    every_set_once: bool = False,
    rule: str | None = None,
    strongest: bool = False,
    require: Die | Sequence[Die] = (),
    face_sum: int | None = None,
    proper: bool = False,
    disjoint: bool = False,
    use_all: bool = False,
    threads: int | None = None,
) -> Search: ...
