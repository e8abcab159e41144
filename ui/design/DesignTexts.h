// The lines the window shows for a finished design: the engine's proof
// status, and for a cycle how close its weakest link comes to the limit,
// as a percent that reads at a glance.
#pragma once

#include <QString>

#include "TDesignRun.h"

// "weakest link 104/169 = 0.6154, at 99.6 % of the limit 0.6180 for 3 dice".
QString LimitPercentText(int dice, int weakest, int pairs);

// The proof status, and for a cycle with a set its limit text after "; ":
// "optimal: no set reaches 25/36 (proved in 0.01 s); weakest link 24/36 =
// 0.6667, at 100.0 % of the limit 0.6667 for 4 dice".
QString DesignResultText(const TDesignRequest& request, const TDesignResult& result);
