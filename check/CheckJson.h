// A check's result as one JSON object, for other programs.
#pragma once

#include <string>

#include "CheckDice.h"

// {"dice":[{"name":...,"faces":[...]}], "rule":..., "pairs":[...], "cycles":[...],
//  "cycle_counts":..., "answers":..., "sums":[...], "players":[...]}: pairs
// for every ordered pair a != b with their counts, indices 0-based. Past
// kMaxPairListDice dice "beats" (each die's list of the dice it beats)
// takes the place of "pairs"; the cycles' keys are there only where the
// check counted them (else "cycle_exists", and "cycle_through_every_die" as
// true, false or null for not known), and "left_out" lists what was left
// out, when anything was.
std::string CheckJsonText(const TCheckResult& result);
