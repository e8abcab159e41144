/*
 * Turns orders into dice, checks dice against a tournament and builds a plain set of orders.
 * BlockFormSet takes orders such as those PairsOfOrders returns. RealizesTournament does not
 * depend on block form: it sorts copies of the faces and has Margin compare two dice in one pass.
 */
#include "TournamentDesign.h"

#include <algorithm>

TDiceSet BlockFormSet(const std::vector<std::vector<int>>& orders) {
  TDiceSet set;
  if (orders.empty()) return set;
  const int n = static_cast<int>(orders.front().size());
  set.Dice.resize(static_cast<std::size_t>(n));
  for (int a = 0; a < n; ++a) set.Dice[static_cast<std::size_t>(a)].Name = std::to_string(a);
  // Each order must name every die once, or the dice end up with unequal face counts. With 3 dice,
  // rank 0 in the second order gets 1 * 3 + 0 + 1 = 4.
  for (std::size_t j = 0; j < orders.size(); ++j)
    for (int r = 0; r < n; ++r)
      set.Dice[static_cast<std::size_t>(orders[j][static_cast<std::size_t>(r)])].Faces.push_back(
          static_cast<int>(j) * n + r + 1);
  return set;
}

namespace {

// Wins minus losses of a against b.
long long Margin(const std::vector<int>& a, const std::vector<int>& b) {
  long long wins = 0, losses = 0;
  std::size_t below = 0, notAbove = 0;  // faces of b below / not above the current face of a
  // Both lists must be ascending: x then never falls, so the two indexes only move forward. Equal
  // faces count for neither side: {2, 4} against {2, 3} has 2 wins and 1 loss, margin 1.
  for (const int x : a) {
    while (below < b.size() && b[below] < x) ++below;
    while (notAbove < b.size() && b[notAbove] <= x) ++notAbove;
    wins += static_cast<long long>(below);
    losses += static_cast<long long>(b.size() - notAbove);
  }
  return wins - losses;
}

}  // namespace

bool RealizesTournament(const TDiceSet& set, const TTournament& t, std::string& why) {
  const int n = t.Count();
  // Checked first, because the loops below index the sorted faces by the tournament's dice.
  if (set.Count() != n) {
    why = std::to_string(set.Count()) + " dice for a tournament of " + std::to_string(n);
    return false;
  }
  std::vector<std::vector<int>> sorted;
  for (const TDie& die : set.Dice) {
    sorted.push_back(die.Faces);
    std::sort(sorted.back().begin(), sorted.back().end());
  }
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      const long long m =
          Margin(sorted[static_cast<std::size_t>(a)], sorted[static_cast<std::size_t>(b)]);
      const bool ab = m > 0, ba = m < 0;
      // A margin of 0 leaves ab and ba both false, so a tie fails wherever the tournament names a
      // winner.
      if (ab != t.Beats(a, b) || ba != t.Beats(b, a)) {
        why = "dice " + std::to_string(a) + " and " + std::to_string(b) + ": " +
              (m == 0 ? std::string("a tie")
                      : (ab ? std::to_string(a) : std::to_string(b)) + " wins") +
              ", the tournament says " + (t.Beats(a, b) ? std::to_string(a) : std::to_string(b)) +
              " wins";
        return false;
      }
    }
  return true;
}

std::vector<std::vector<int>> PairsOfOrders(const TTournament& t) {
  const int n = t.Count();
  std::vector<std::vector<int>> orders;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      const int winner = t.Beats(a, b) ? a : b, loser = winner == a ? b : a;
      std::vector<int> rest;
      for (int c = 0; c < n; ++c)
        if (c != a && c != b) rest.push_back(c);
      // With 4 dice and 0 beating 1, the orders are 1 0 2 3 and 3 2 1 0: 0 is above 1 twice, and
      // every other pair is split.
      std::vector<int> up = {loser, winner};
      up.insert(up.end(), rest.begin(), rest.end());
      std::vector<int> down(rest.rbegin(), rest.rend());
      down.push_back(loser);
      down.push_back(winner);
      orders.push_back(up);
      orders.push_back(down);
    }
  return orders;
}
