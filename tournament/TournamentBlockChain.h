// The driver's block-form chains (TBlockAnneal): when the block form is the
// better choice, and one chain's run at a face count.
#pragma once

#include "TTournament.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

// Whether a level of `faces` faces on `dice` dice is searched in block form:
// odd counts that fit the cells, on tournaments of at least `from` dice
// (the request's BlockFromDice).
bool PreferBlockForm(int dice, int faces, int from);

// One chain: `faces` orders, from `warm` (each a permutation of the dice;
// extra ones ignored) or random ones, annealed until a set is found (true,
// `orders` filled), `stop` is set or `until` passes. `seconds`, the
// level's time, bounds the longest round of cooling.
bool RunBlockChain(const TTournament& t, int faces, const std::vector<std::vector<int>>* warm,
                   std::uint64_t seed, double seconds, std::chrono::steady_clock::time_point until,
                   const std::atomic<bool>& stop, std::vector<std::vector<int>>& orders);
