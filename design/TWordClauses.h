// The design target as clauses. For each two dice x < y and faces i, j
// (each die's faces in rising order) one variable says "face i of x lies
// above face j of y". Rows and columns are monotone, three dice are
// transitive, so every model is a word; the wins of x over y are the
// number of true variables of the pair, held to their bounds by totalizers
// whose rows are the pair's own rows (each already a sorted unary count).
#pragma once

#include "DesignWord.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class TWordClauses {
 public:
  TWordClauses(int dice, int faces);

  // A literal v > 0 or -v; clauses end with 0, as a DIMACS solver takes them.
  const std::vector<int>& Clauses() const { return Clause; }
  int Variables() const { return Count; }

  // Literals that are true exactly when x wins at least k pairs over y, for
  // every k in [lowest, F*F]; Exactly, for k from lowest: AtLeast(x, y, k).
  // Adds the counting clauses for (x, y) from `lowest` on.
  void CountWins(int x, int y, int lowest);
  int AtLeast(int x, int y, int k) const;
  // Also forces the lowest face to die 0 (the cycle's turn).
  void LowestFaceIsDie0();

  // The word of a model; `value(v)` tells whether variable v is true.
  template <class TValue>
  TWord Word(const TValue& value) const;

 private:
  int Above(int x, int y, int i, int j) const;  // literal: x_i above y_j
  int NewVar() { return ++Count; }
  void Add(std::initializer_list<int> lits);
  // Merges sorted unary counts (a[k] true when count >= k + 1), keeping
  // outputs up to `cap`; only "count >= k implies output k".
  std::vector<int> Merge(const std::vector<int>& a, const std::vector<int>& b, int cap);

  int N, F;
  int Count = 0;
  std::vector<int> Base;  // first variable of each pair x < y
  std::vector<int> Clause;
  struct TCounter {
    int X = -1, Y = -1, Lowest = 0;
    std::vector<int> Losses;  // Losses[k]: x loses at least k + 1 pairs
  };
  std::vector<TCounter> Counters;
};

template <class TValue>
TWord TWordClauses::Word(const TValue& value) const {
  // A face's place is the number of faces below it.
  std::vector<std::pair<int, int>> places;
  for (int x = 0; x < N; ++x)
    for (int i = 0; i < F; ++i) {
      int below = i;
      for (int y = 0; y < N; ++y)
        if (y != x)
          for (int j = 0; j < F; ++j) {
            const int lit = Above(x, y, i, j);
            below += value(lit > 0 ? lit : -lit) == (lit > 0);
          }
      places.emplace_back(below, x);
    }
  std::sort(places.begin(), places.end());
  TWord word;
  for (const auto& place : places) word.push_back(static_cast<std::uint8_t>(place.second));
  return word;
}
