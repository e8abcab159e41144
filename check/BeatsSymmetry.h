// Symmetries of a set's beats relation, proved on the relation itself: maps
// of the dice onto themselves under which a beats b exactly when the image
// of a beats the image of b. Only two kinds are tried, the ones that sets
// built on the residues mod n (Paley sets among them) have: the shift
// i -> i + 1 (mod n), and for a prime n the products i -> r i (mod n).
#pragma once

#include <string>

class TBeatRows;

struct TBeatsSymmetry {
  // i -> i + 1 (mod n) keeps the relation: the shifts take any die to any
  // other, so every choice of dice has a shifted copy that holds die 0.
  bool Shift = false;
  // Besides the shift, i -> Multiplier x i (mod n) keeps it (n prime), and
  // its powers and their negatives reach every nonzero residue: then the
  // maps i -> r^k i + t take the pair {0, 1} to any pair {a, b} (with
  // t = a and r^k = b - a, or t = b and r^k = a - b), so every choice of
  // two or more dice has a copy that holds dice 0 and 1. 0: none found.
  int Multiplier = 0;
  // "i -> i + 1 and i -> 2i (mod 67)", empty when there is no symmetry.
  std::string Text() const;
  int N = 0;
};

TBeatsSymmetry FindBeatsSymmetry(const TBeatRows& rows);
