// Closed chains of five different dice on the beats graph. With P[x][y]
// the dice b apart from x and y with x > b > y (a row against a column),
// the chains a > b > c > d > e > a are the sum over pairs a != c of
// P[a][c] times the three-step paths c > d > e > a, and those are
// sums of P[d][a] over the dice d that c beats: a row of c against the bit
// planes of the column P[.][a], one popcount per plane. Dice that beat each
// other both ways (or themselves) need the corrections FiveChains.cpp
// derives; without such dice they are all zero.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "U128.h"

class TBeatsGraph;
class TWorkerPool;

// The bit planes FiveChains keeps per column: enough for any path count of
// `dice` dice (at most dice - 2).
std::uint64_t FivePlanes(std::uint64_t dice);

// The chains, each cyclic order once; nothing when `stop` turned nonzero.
// `done` grows by GraphWork's share beyond the pairs.
std::optional<TU128> FiveChains(const TBeatsGraph& graph, TWorkerPool& pool,
                                const std::atomic<int>& stop, std::atomic<std::uint64_t>& done);
