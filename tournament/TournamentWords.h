// Words of a tournament's set (which die holds each value, lowest first):
// built from block-form orders, turned into dice, and cut by one face a die
// for the general form's warm start.
#pragma once

#include "DiceSet.h"
#include "TTournament.h"
#include "TTournamentAnneal.h"

#include <vector>

// The orders one after the other: order j holds the values j * n + 1 .. (j + 1) * n.
std::vector<int> OrdersWord(const std::vector<std::vector<int>>& orders);

// Die a (named by its index) gets the values v + 1 with word[v] == a.
TDiceSet WordSet(const std::vector<int>& word, int n);

// A word of one face fewer a die, from a word of `faces` faces a die. The
// dice in turn, in a random order, each lose the letter whose loss leaves
// the fewest margins short (the wins needed at faces - 1), against the
// margins as the letters dropped before it left them: a cheap start for the
// count below, often a set already.
std::vector<int> DropOneFace(const std::vector<int>& word, const TTournament& t, int faces,
                             TAnnealRandom& random);
