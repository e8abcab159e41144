// Checks of a set designed for a tournament, counted here face pair by face
// pair rather than by the engine's merge, and a small set known to realize P7.
#pragma once

#include <string>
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

// A set that realizes P_p with p(p - 1) faces, by the pairs-of-orders
// construction, so that a test of the window does not wait for a design.
inline TDiceSet PaleyByPairsOfOrders(int p) {
  std::string error;
  return BlockFormSet(PairsOfOrders(*PaleyTournament(p, error)));
}

// P7's request and a finished design of it with the three-face set above,
// as the design dialog hands them to the page.
inline TTournamentRequest PaleySevenRequest() {
  std::string error;
  TTournamentRequest request;
  request.Tournament = *PaleyTournament(7, error);
  return request;
}
inline TTournamentResult PaleySevenResult() {
  TTournamentResult result;
  result.Set = PaleySevenOfThreeFaces();
  result.Faces = 3;
  result.LowerBound = 3;
  result.Optimal = true;
  result.Method = "by hand";
  return result;
}
