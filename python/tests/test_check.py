"""kelvane.check: the command line's answers, as Python values."""

import json
from fractions import Fraction

import pytest
from conftest import EFRON, GRIME, dice_json, refusal

import kelvane


def die_args(dice):
    if isinstance(dice, dict):
        return [f"{name}={','.join(map(str, faces))}" for name, faces in dice.items()]
    return [",".join(map(str, faces)) for faces in dice]


@pytest.mark.parametrize(
    "dice, kwargs, options",
    [
        (EFRON, {}, []),
        (GRIME, {}, []),
        (EFRON, {"sums": 2, "players": 3}, ["--sums", 2, "--players", 3]),
        (GRIME, {"rule": "at-least:7/12", "sums": 4}, ["--rule", "at-least:7/12", "--sums", 4]),
        (GRIME, {"rule": "over-half", "sums": 1}, ["--rule", "over-half", "--sums", 1]),
    ],
)
def test_json_and_dot_equal_the_command_line(dice, kwargs, options):
    result = kelvane.check(dice, **kwargs)
    args = [*options, *die_args(dice)]
    assert result.to_json() == dice_json("check", "--format", "json", *args)
    assert result.to_dot() == dice_json("check", "--dot", *args)
    assert str(result) == dice_json("check", *args)


def test_grime_dice_read_as_python_values():
    grime = kelvane.check(GRIME)
    assert grime.names == list(GRIME)
    assert grime.dice["Olive"] == (0, 5, 5, 5, 5, 5)
    red_blue = grime.pair("Red", "Blue")
    assert (red_blue.wins, red_blue.ties, red_blue.losses) == (21, 0, 15)
    assert red_blue.probability == Fraction(7, 12) and red_blue.beats
    assert len(grime.pairs) == 20 and grime.pairs[0] == red_blue
    assert grime.pair(1, 0) == grime.pair("Blue", "Red")
    # The famous two cycles: by letters and by the length of the names.
    assert [c.dice for c in grime.cycles][:2] == [
        ("Red", "Blue", "Olive", "Yellow", "Magenta"),
        ("Red", "Yellow", "Blue", "Magenta", "Olive"),
    ]
    assert grime.cycles[0].weakest == Fraction(5, 9)
    assert grime.cycles[0].weakest_link == ("Olive", "Yellow")
    assert grime.cycle_through_every_die and grime.all_cycles_listed
    assert grime.answers["Red"] == ("Olive", "Magenta")
    two = grime.sums[0]
    assert two.k == 2 and two.fates[("Red", "Blue")] == "reverses"
    assert [(p.m, p.ok, p.counterexample) for p in grime.players][:2] == [
        (2, True, ()),
        (3, False, ("Red", "Blue")),
    ]


def test_matrix_holds_every_cell_with_the_diagonal():
    numpy = pytest.importorskip("numpy")
    efron = kelvane.check(EFRON, sums=1)
    p = efron.matrix()
    assert p.shape == (4, 4)
    assert p[0, 1] == pytest.approx(2 / 3) and p[1, 0] == pytest.approx(1 / 3)
    wins = efron.matrix("wins")
    assert wins.dtype == numpy.uint64 and wins[0, 1] == 24
    # The four links of the long cycle and C over A, which closes A > B > C.
    assert efron.matrix("beats").sum() == 5 and efron.matrix("beats")[2, 0]
    with pytest.raises(ValueError):
        efron.matrix("draws")


def test_dice_may_be_texts_and_unnamed_dice_get_letters():
    texts = kelvane.check(["0,0,4,4,4,4", "B=3,3,3,3,3,3", [2, 2, 2, 2, 6, 6]], sums=1)
    assert texts.names == ["A", "B", "C"]
    assert texts.dice["C"] == (2, 2, 2, 2, 6, 6)


@pytest.mark.parametrize(
    "dice, kwargs, options",
    [
        ([[1, 2]], {}, []),
        ([[1, -2], [3]], {}, []),
        ([[1, 2**31], [3]], {}, []),
        ([[1, 2], []], {}, []),
        ([[1, 2]] * 4097, {}, []),
        (EFRON, {"rule": "min-prob:60"}, ["--rule", "min-prob:60"]),
        (EFRON, {"rule": "at-least:200"}, ["--rule", "at-least:200"]),
        (EFRON, {"sums": 9}, ["--sums", 9]),
        (EFRON, {"players": 4}, ["--players", 4]),
        ([[999] * 30, [1] * 30], {"sums": 8}, ["--sums", 8]),
    ],
)
def test_refusals_say_what_the_command_line_says(dice, kwargs, options):
    with pytest.raises(ValueError) as refused:
        kelvane.check(dice, **kwargs)
    assert str(refused.value) == refusal("KELVANE_DICE", "check", *options, *die_args(dice))


def test_numpy_dice_are_read_as_lists():
    numpy = pytest.importorskip("numpy")
    as_array = kelvane.check(numpy.array(EFRON), sums=1)
    assert as_array.to_json() == kelvane.check(EFRON, sums=1).to_json()


def test_faces_that_are_no_ints_are_type_errors():
    with pytest.raises(TypeError):
        kelvane.check([[1, 2.5], [3, 4]])
    with pytest.raises(TypeError):
        kelvane.check([[1, True], [3, 4]])


def test_a_large_set_says_what_it_left_out():
    # 17 dice: every pair, but no cycles; the JSON has the same lines.
    dice = [[d, d + 17] for d in range(17)]
    large = kelvane.check(dice, sums=1, players=2)
    assert large.left_out == ["cycles: 17 dice, counted for up to 16"]
    assert large.cycle_counts == {}
    assert json.loads(large.to_json())["left_out"] == large.left_out
    assert kelvane.check(EFRON).left_out == []
