#include "SolverRun.h"

#include "BranchRun.h"

TDesignResult RunSolver(const TDesignRequest& request) { return RunBranch(request); }
bool PreferSolver(const TDesignRequest&) { return false; }
