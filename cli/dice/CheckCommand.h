// kelvane-dice check: one set of dice looked at exactly.
#pragma once

#include "DiceCommands.h"

int RunCheckCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err);
