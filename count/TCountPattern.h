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

// One pattern per set partition of the k names of the cycle 0 > 1 > ...
// > k-1 > 0, links merged where equal. Unless `bothWays` (the rule lets a
// die beat itself or one that beats it), the merges that need it are left
// out: no assignment satisfies them. Below 6 names that leaves the cycle
// alone; from 6 on a chain can also close as two triangles through one die
// (A > B > C > A > D > E > A) or one triangle twice, which must be taken out.
std::vector<TCountPattern> CyclePatterns(int k, bool bothWays);
