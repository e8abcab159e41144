// A tournament's dice of F faces as clauses. For every two dice a < b and
// faces i, j (each die's faces in rising order) one variable says "face i of
// a lies above face j of b". Rows and columns are monotone and every three
// dice are transitive, so every model is one total order of the n*F faces;
// per pair, the winner's count of pairs is held above F*F/2.
#pragma once

#include "DiceSet.h"
#include "TTournament.h"

#include <initializer_list>
#include <vector>

class TFacesClauses {
 public:
  TFacesClauses(const TTournament& t, int faces);

  // A literal v > 0 or -v; clauses end with 0, as a DIMACS solver takes them.
  const std::vector<int>& Clauses() const { return Clause; }
  int Variables() const { return Count; }

  // Literal: face i of a lies above face j of b (a != b).
  int Above(int a, int i, int b, int j) const;
  // Literals true exactly when die d holds the lowest (highest) of all faces.
  int Lowest(int d) const { return LowVar[static_cast<std::size_t>(d)]; }
  int Highest(int d) const { return HighVar[static_cast<std::size_t>(d)]; }
  // Literals that, given Lowest(low), hold together exactly when die d has
  // the second lowest of all faces (d == low: its face 1; needs 2 faces).
  std::vector<int> SecondLowest(int low, int d) const;
  // Only sets equal to their image under `mirror` (an anti-automorphism
  // that is its own inverse): face i of a above face j of b exactly when
  // face F-1-j of mirror[b] is above face F-1-i of mirror[a].
  void Mirror(const std::vector<int>& mirror);
  // Only sets in which the face just above any face of a die lies on that
  // die or on a die that beats it. A set exists exactly when such a set does
  // (see the definition), and one lies in some case kept by symmetry; not
  // for Mirror. The solver leaves it out (slower on the cases it settles);
  // tournament_cube_bench measures it.
  void ClimbingOrder(const TTournament& t);
  // No model has the lowest face on `low` and the highest on `high`.
  void Forbid(int low, int high) { Add({-Lowest(low), -Highest(high)}); }

  // The set of a model, values 1..n*F by place; `value(v)` tells whether
  // variable v is true.
  template <class TValue>
  TDiceSet Set(const TValue& value) const;

 private:
  int NewVar() { return ++Count; }
  void Add(std::initializer_list<int> lits);
  void Add(const std::vector<int>& lits);
  // a wins at least `least` of its F*F pairs against b.
  void WinsAtLeast(int a, int b, int least);
  void CornerClauses(int a, int b, int least);
  void CountedClauses(int a, int b, int least);

  int N, F;
  int Count = 0;
  std::vector<int> Base;  // first variable of each pair a < b
  std::vector<int> LowVar, HighVar;
  std::vector<int> Clause;
};

template <class TValue>
TDiceSet TFacesClauses::Set(const TValue& value) const {
  TDiceSet set;
  set.Dice.resize(static_cast<std::size_t>(N));
  for (int a = 0; a < N; ++a) {
    TDie& die = set.Dice[static_cast<std::size_t>(a)];
    die.Name = std::to_string(a);
    // A face's place is the number of faces below it.
    for (int i = 0; i < F; ++i) {
      int below = i;
      for (int b = 0; b < N; ++b)
        if (b != a)
          for (int j = 0; j < F; ++j) {
            const int lit = Above(a, i, b, j);
            below += value(lit > 0 ? lit : -lit) == (lit > 0);
          }
      die.Faces.push_back(below + 1);
    }
  }
  return set;
}
