// The exact check every design passes before anyone sees it: the set is
// checked by the check library from its shown values (not from the word the
// search built), and the target is tested on the pairs it counts.
#pragma once

#include "CheckDice.h"
#include "DesignTarget.h"

#include <string>
#include <vector>

// Designs of up to this many faces get the check's whole report, larger
// ones only their pair counts, as their output has always shown them: a
// limit of the design's output, not of the check.
inline constexpr int kMaxFullCheckDesignFaces = 30;

struct TDesignCheck {
  std::string Problem;  // why the design is refused; empty when it passed
  std::string Table;    // the check's pair table as exact fractions
  std::string Json;     // the check's JSON object
  TDiceSet Set;         // the dice as the check took them
  // One die each (no sums): the check's whole result, where the check takes
  // the set (up to kMaxFullCheckDesignFaces faces); otherwise only its pair counts.
  TCheckResult Result;
  bool FullCheck = false;
};

// `dice` in name order, values from 1. `weakest`: a cycle's claimed weakest
// link (wins), or -1 when the target's own least is the claim.
// `json`: also the check's JSON object (a long text listing does without).
TDesignCheck CheckDesign(const TDesignTarget& target, const std::vector<std::vector<int>>& dice,
                         int weakest, bool json = true);
