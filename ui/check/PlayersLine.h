// The players a large set is checked for on the page, and the one line that
// sums up the answer. The page checks every number of players for a set of
// up to kPlayersEveryOneUpTo dice; past that only the numbers whose choices
// of opponents' dice stay within a budget of work that a click may take,
// and the line says which were left out.
#pragma once

#include <QString>
#include <vector>

#include "CheckDice.h"

inline constexpr int kPlayersEveryOneUpTo = 12;
// Choices of the opponents' dice times 64-bit words per row of beats: what
// the check's test of one number of players costs, at most, on the page.
inline constexpr double kPagePlayersWork = 4e7;

struct TPagePlayers {
  std::vector<int> Asked;     // empty: every number (sets up to kPlayersEveryOneUpTo)
  int FirstLeftOut = 0;       // the smallest number of players not asked, 0 none
  double LeftOutChoices = 0;  // its choices of opponents' dice
};

// C(n, k) as a double (it may pass 64 bits).
double Choices(int n, int k);

TPagePlayers PagePlayers(int dice);

// "For 5 players: every 4 dice are beaten by another die." for the most
// players the set serves, then the fewest it does not serve with the dice
// that nothing beats, then what was left out. Empty without players.
QString PlayersLine(const TCheckResult& result, const TPagePlayers& asked);
