// A direct construction for any tournament, the design's first upper bound.
// Two orders built from groups of dice, each group transitive (its dice
// ranked so that each beats those below it): the first order lists the
// groups one after the other, the second in the reverse sequence, each group
// ranked the same in both. A pair within a group is then won by its winner
// in both orders (margin +2); a pair across groups is won once and lost once
// (margin 0). Pairs of orders are added, each a new partition into groups,
// until every pair lies in some group: every margin is then at least 2 and
// none is wrong, for an even number of faces in block form.
#pragma once

#include "TTournament.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The orders, lowest first, an even number of them; `seed` varies the
// greedy choices. Empty when `cancel` was set first (it is read once per
// group: P1163's 402 orders take 13 s, a group well under a millisecond).
std::vector<std::vector<int>> TransitiveCoverOrders(const TTournament& t, std::uint64_t seed,
                                                    const std::atomic<bool>* cancel = nullptr);

// The orders padded to `faces` (at least orders.size()): pairs of an order
// and its reverse add nothing to any margin, and one order more changes
// each margin by 1, which leaves every margin of at least 2 positive.
std::vector<std::vector<int>> PadOrders(std::vector<std::vector<int>> orders, int faces);
