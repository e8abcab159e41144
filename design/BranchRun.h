// The branch-and-bound run: the prefixes of a few letters are the tasks,
// taken in word order by the threads; a shared need that rises with the best
// set found (maximising) and a shared cut-off once enough sets are listed.
#pragma once

#include "TDesignRun.h"

TDesignResult RunBranch(const TDesignRequest& request);
