// What a design run proves, in one line: the text under the answer in the
// tool and above the table in the window.
#pragma once

#include "TDesignRun.h"

#include <string>

// "optimal: no set reaches 105/169 (proved in 3.2 s)";
// "best 712/1156; 715/1156 and above impossible; 713-714 open";
// "found in 0.05 s"; "impossible: no set meets the target (proved in 0.4 s)";
// "all 5 sets (the list is complete, proved in 0.01 s)" and the like.
std::string DesignStatusText(const TDesignTarget& target, const TDesignRequest& request,
                             const TDesignResult& result);

// How close a cycle's weakest link comes to the limit of its number of
// dice as the faces grow, 1 - 1/(4 cos^2(pi/(n+2))): "weakest link 104/169 =
// 0.6154, 0.9957 of the limit 0.6180 for 3 dice".
std::string LimitText(int dice, int weakest, int pairs);
double CycleLimit(int dice);

// "3.2 s", "0.05 s".
std::string SecondsText(double seconds);
