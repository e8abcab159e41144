// kelvane-dice design --tournament T: a set of dice that realizes a
// tournament (paley:P or a file of lines) with the fewest faces, or with a
// given number of faces, through the exact check before it is written.
#pragma once

#include "DiceCommands.h"

#include <iosfwd>

// Whether the arguments ask for a tournament design (--tournament among them).
bool IsTournamentDesign(const TDiceCommandArgs& args);

int RunTournamentDesign(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err);
