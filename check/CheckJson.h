// A check's result as one JSON object, for other programs.
#pragma once

#include <string>

#include "CheckDice.h"

// {"dice":[{"name":...,"faces":[...]}], "rule":..., "pairs":[...], "cycles":[...],
//  "cycle_counts":..., "answers":..., "sums":[...], "players":[...]}: pairs
// for every ordered pair a != b with their counts, indices 0-based.
std::string CheckJsonText(const TCheckResult& result);
