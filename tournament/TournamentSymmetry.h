// The symmetries of a tournament that carry one set of dice realizing it to
// another: automorphisms (rename the dice) and anti-automorphisms (rename
// the dice and turn every value v into n*F + 1 - v, which reverses every
// pair). Found by search from the tournament itself, never from its name.
#pragma once

#include "TTournament.h"

#include <cstdint>
#include <vector>

struct TDiceMap {
  std::vector<int> To;    // die a goes to To[a]
  bool Reverses = false;  // false: T(a, b) == T(To[a], To[b]); true: == T(To[b], To[a])
};

// A map with To[fixed[k].first] == fixed[k].second for every k, or an empty
// To when none exists or the search ran out of `budget` (nodes, counted down).
TDiceMap FindDiceMap(const TTournament& t, bool reverses,
                     const std::vector<std::pair<int, int>>& fixed, long& budget);

// Maps that generate a group of symmetries of t (its whole group when the
// budget lasts): enough for the orbits of (lowest die, highest die) pairs.
std::vector<TDiceMap> TournamentSymmetries(const TTournament& t, long budget);

// For every (low, high) pair, at low * n + high: 1 when it is the least of
// its orbit under the maps, where an automorphism g takes it to
// (g low, g high) and an anti-automorphism g to (g high, g low), since the
// reversed values put the highest face lowest.
std::vector<std::uint8_t> LeastLowHighPairs(int n, const std::vector<TDiceMap>& maps);

// For every die, 1 when it is the least of its orbit under the automorphisms
// that fix `low` and `high` (either may equal the other): once the lowest
// and the highest face are placed, the die of the second lowest face needs
// one die per orbit. Only maps found and checked join dice, so a budget run
// out leaves more dice kept, never fewer.
std::vector<std::uint8_t> LeastFixingBoth(const TTournament& t, int low, int high, long& budget);

// A mirror of t: an anti-automorphism that is its own inverse, as tried by
// mapping die 0 to itself, then swapping it with each die w in turn; the
// first such map found that is an involution (empty when none is). A set
// equal to its own image under a mirror (values reversed) is a mirrored set.
std::vector<int> FindMirror(const TTournament& t, long& budget);

// For every die, 1 when it is the least of its orbit under the
// automorphisms found that commute with `mirror` (each map sought by the
// images of a die and of its mirror, and checked): they carry mirrored
// sets to mirrored sets, so the die of the lowest face needs one per orbit.
std::vector<std::uint8_t> LeastUnderMirror(const TTournament& t, const std::vector<int>& mirror,
                                           long& budget);
