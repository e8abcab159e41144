// The solver on several threads for the strongest cycle: the word's first
// letters split the problem into cubes (the prefixes that pass the
// branch-and-bound's bounds), each thread refutes cubes one after another on
// its own CaDiCaL instance, and a model anywhere raises the goal of all.
// A cube refuted at one goal stays refuted at every higher one, so when the
// last cube falls, no set reaches the goal.
#pragma once

#include "TDesignRun.h"

// A maximising cycle target with no limit on values, on `threads` threads.
TDesignResult RunSolverCubes(const TDesignRequest& request, unsigned threads);
