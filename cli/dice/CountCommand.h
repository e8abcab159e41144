// kelvane-dice count: the number of sets of 3 or 4 dice that beat each other
// in a circle, by the dynamic program of count/.
#pragma once

#include <iosfwd>

#include "DiceCommands.h"

inline constexpr const char* kCountSummary = "the number of sets that beat each other in a circle";

int RunCount(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err);
