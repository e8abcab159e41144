// The shapes of dice assignments the count adds up: a few named dice and
// the links "die i beats die j" between them.
//
// The table counts assignments of dice to names, repeats allowed. A chain
// of k different dice is an injective assignment of the cycle of k names;
// where a die may beat a die that beats it (or itself), the assignments
// with repeats are taken out by Moebius inversion over the set partitions of
// the names: injective = sum over partitions p of mu(p) * assignments of the
// cycle with each block of p merged into one die,
// mu(p) = product over blocks B of (-1)^(|B|-1) (|B|-1)!.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct TCountPattern {
  int Dice = 0;
  std::vector<std::pair<int, int>> Links;  // (i, j): die i beats die j; i == j: a die beats itself
  std::int64_t Weight = 1;                 // its factor in the sum
};

// The cycle 0 > 1 > ... > k-1 > 0 alone (weight 1) when `repeats` is false,
// because no assignment with a repeated die can then satisfy it; otherwise
// one pattern per set partition of the k names, links merged where equal.
std::vector<TCountPattern> CyclePatterns(int k, bool repeats);
