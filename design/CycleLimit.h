// The limit of a cycle's weakest link. Over all independent random
// variables X1..Xn, the least of P(X1 > X2), ..., P(Xn > X1) never passes
// 1 - 1/(4 cos^2(pi/(n+2))), and dice of any faces are such variables (ties
// only take strict wins away). So no cycle of n dice with p x q face pairs
// on a link can win more than floor(limit * p * q) of them on every link.
// The limit is irrational except for n = 2 and 4; the floor is decided
// exactly here, not in floating point.
#pragma once

#include <cstdint>
#include <vector>

// The largest k with k / pairs <= 1 - 1/(4 cos^2(pi/(dice+2))); dice 2..8,
// pairs up to 10^6 (beyond either: pairs, no bound).
int LimitFloor(int dice, std::int64_t pairs);

// The same for a cycle of dice of `faces` faces each: no set of them has a
// weakest link above LimitCeiling(dice, faces) / faces^2.
int LimitCeiling(int dice, int faces);

// LimitFloor(dice, p) for every p in 0 .. faces^2, the table the search reads.
std::vector<int> LimitFloors(int dice, int faces);
