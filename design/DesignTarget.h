// What a design must reach: a ring of dice each beating the next, or a table
// of targets for ordered pairs, over n dice of F faces. All counts are wins
// out of the F*F face pairs of two dice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TDesignKind { Cycle, Matrix };

struct TDesignTarget {
  int Dice = 3;
  int Faces = 6;
  TDesignKind Kind = TDesignKind::Cycle;
  // Cycle: D1 > D2 > ... > Dn > D1. With Maximize the largest weakest link is
  // sought, otherwise every link needs at least CycleLeast wins.
  bool Maximize = false;
  int CycleLeast = 0;
  // Matrix: the least and the most wins of die x over die y at x * Dice + y,
  // and whether x must win more pairs from y than it loses (ties count for
  // neither).
  std::vector<int> Least, Most;
  std::vector<std::uint8_t> MoreWins;
  // At most this many distinct values (0: no limit): the word changes letter
  // at most MaxValues - 1 times.
  int MaxValues = 0;

  int Pairs() const { return Faces * Faces; }
  // Whether a set with ties can meet the target where no set without them
  // does. Breaking a tie never lowers a win count, so targets of least wins
  // alone lose nothing to words without ties; at most or exactly so many
  // wins, more wins than losses and at most so many values do.
  bool NeedsTies() const;
  // A cycle of n dice, or a free matrix, with the bounds sized for Dice.
  static TDesignTarget MakeCycle(int dice, int faces, int least);
  static TDesignTarget MakeMatrix(int dice, int faces);
  // "D1".."D8" for a cycle, "A".."H" for a matrix.
  std::string DieName(int die) const;
  // The target as one line of text, for the answer and its JSON.
  std::string Text() const;
};

// The per-pair lower bounds the search over words without ties works with:
// wins of x over y at least Need[x * n + y], where an upper bound on x over
// y is a lower bound on y over x (true only without ties) and more wins than
// losses is more than half. A cycle's links get `cycleLeast`.
std::vector<int> PairNeeds(const TDesignTarget& target, int cycleLeast);

// Reads "A>B>=24, A>C=20, B>C<=10, C>D" into target.Least/Most (which must
// be sized already). A value is a count of face pairs (24), a fraction (2/3)
// or a percent (66.7%); a bare "X>Y" means X wins more pairs than it loses
// (target.MoreWins).
// Names are A..H or D1..D8. On failure returns false with a message.
bool ParseMatrixText(std::string_view text, TDesignTarget& target, std::string& error);

// The least count of `pairs` that is at least num/den of them.
int LeastCount(std::uint64_t num, std::uint64_t den, int pairs);
