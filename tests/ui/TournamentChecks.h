// Checks of a set designed for a tournament, counted here face pair by face
// pair rather than by the engine's merge, and a small set known to realize P7.
#pragma once

#include <vector>

#include "DiceSet.h"
#include "TournamentDesign.h"

// a beats b in P_p: a - b is a nonzero square mod p.
inline bool PaleyBeats(int p, int a, int b) {
  const int d = ((a - b) % p + p) % p;
  for (int x = 1; x < p; ++x)
    if (x * x % p == d) return true;
  return false;
}

// Wins minus losses of die a against die b over every pair of faces.
inline long long FaceMargin(const TDie& a, const TDie& b) {
  long long margin = 0;
  for (const int x : a.Faces)
    for (const int y : b.Faces) margin += (x > y) - (x < y);
  return margin;
}

// The first pair (a, b) of the set that P_p decides otherwise, or {-1, -1}:
// a beats b (more wins than losses) exactly when P_p says so, no ties.
inline std::pair<int, int> PaleyMismatch(const TDiceSet& set, int p) {
  if (set.Count() != p) return {p, set.Count()};
  for (int a = 0; a < p; ++a)
    for (int b = 0; b < p; ++b) {
      if (a == b) continue;
      if ((FaceMargin(set.Dice[a], set.Dice[b]) > 0) != PaleyBeats(p, a, b)) return {a, b};
    }
  return {-1, -1};
}

// Seven dice of three faces that realize P7: three orders of the dice in
// block form (found by trying every pair of orders beside the identity).
inline TDiceSet PaleySevenOfThreeFaces() {
  return BlockFormSet({{0, 1, 2, 3, 4, 5, 6}, {4, 6, 1, 3, 5, 0, 2}, {5, 2, 6, 3, 0, 4, 1}});
}

// A set that realizes P_p with p(p - 1) faces, built here so that a test of
// the window does not wait for a design: for each pair of dice two orders,
// the winner just above the loser in both and the other dice in one order
// and its reverse, so that each pair is decided by its own two orders.
inline TDiceSet PaleyByPairsOfOrders(int p) {
  std::vector<std::vector<int>> orders;
  for (int a = 0; a < p; ++a)
    for (int b = a + 1; b < p; ++b) {
      const int winner = PaleyBeats(p, a, b) ? a : b, loser = a + b - winner;
      std::vector<int> up = {loser, winner}, down;
      for (int c = 0; c < p; ++c)
        if (c != a && c != b) up.push_back(c);
      down.assign(up.rbegin(), up.rend() - 2);
      down.push_back(loser);
      down.push_back(winner);
      orders.push_back(up);
      orders.push_back(down);
    }
  return BlockFormSet(orders);
}
