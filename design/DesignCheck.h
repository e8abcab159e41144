// The exact check every design passes before anyone sees it: the pairs are
// counted anew from the shown values (not from the word the search built),
// and the target is tested on those counts.
#pragma once

#include "DesignTarget.h"

#include <string>
#include <vector>

struct TDesignCheck {
  std::string Problem;  // why the design is refused; empty when it passed
  std::string Table;    // the win table as exact fractions, for people
  std::string Json;     // the check's JSON object
};

// `dice` in name order, values from 1. `weakest`: a cycle's claimed weakest
// link (wins), or -1 when the target's own least is the claim.
TDesignCheck CheckDesign(const TDesignTarget& target, const std::vector<std::vector<int>>& dice,
                         int weakest);
