// The same targets as a satisfiability problem for CaDiCaL.
#pragma once

#include "TDesignRun.h"

TDesignResult RunSolver(const TDesignRequest& request);
// Where the measurements say the solver wins over the branch-and-bound.
bool PreferSolver(const TDesignRequest& request);
