// The same targets as a satisfiability problem for CaDiCaL (TWordClauses).
// Maximising, the solver is asked for more than each model's weakest link
// until it proves that no more is possible or reaches the ceiling of the sum
// bound.
#pragma once

#include "TDesignRun.h"

TDesignResult RunSolver(const TDesignRequest& request);
// Whether the solver can take the request at all: one set, no value limit
// (every set and value limits are the branch-and-bound's).
bool SolverTakes(const TDesignRequest& request);
// Whether the encoding stays within a few hundred megabytes (the automatic
// choice leaves larger ones to the branch-and-bound).
bool SolverFits(const TDesignRequest& request);
// On one thread, where the measurements say the solver wins.
bool PreferSolver(const TDesignRequest& request);
