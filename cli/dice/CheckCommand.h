// kelvane-dice check: one set of dice looked at exactly.
#pragma once

#include <iosfwd>

#include "DiceCommands.h"

int RunCheckCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err);
// The same with `in` for --file - (standard input), for tests.
int RunCheckCommand(const TDiceCommandArgs& args, std::istream& in, std::ostream& out,
                    std::ostream& err);
