// kelvane-dice design: the strongest dice for a number of faces, or dice
// that meet a table of targets, found and proved.
#pragma once

#include "DiceCommands.h"
#include "TDesignRun.h"

#include <iosfwd>

int RunDesignCommand(const TDiceCommandArgs& args, std::ostream& out, std::ostream& err);

// Writes a run's answer: every design through the exact check first (a
// design that fails it is refused, nothing of it shown, status 1), then the
// dice, the table and the proof status, or one JSON object per set.
int WriteDesignAnswer(const TDesignRequest& request, const TDesignResult& result, bool json,
                      std::ostream& out, std::ostream& err);
