// The one line of the check page that sums up the players' game of a set of
// many dice: the most players the set serves, the fewest it does not serve
// with the dice nothing beats, and the numbers the check left out.
#pragma once

#include <QString>

#include "CheckDice.h"

// "For 5 players: every 4 dice are beaten by another die; 6 to 66 players
// not checked here (9,657,648 choices of 5 dice for 6)." Empty when no
// number of players was checked.
QString PlayersLine(const TCheckResult& result);

// The numbers of players the check left out, and how many choices of the
// opponents' dice the first of them has; empty when none was left out.
QString PlayersLeftOut(const TCheckResult& result);

// The lines of result.LeftOut about `part` ("sums", "players"), each after
// its "part: ", one a line.
QString LeftOutLines(const TCheckResult& result, const char* part);
