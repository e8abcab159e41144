// What the every-set-once search is asked beyond its parameters: the rule for
// "beats", the strongest sets only, dice every set must hold, the dice's face
// sum, and how the dice of one set share values. The default asks nothing
// more: the percent rule, every set, every die.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BeatRule.h"
#include "DiceParams.h"

struct TSetQuery {
  // MinProb here means the percent field of the search parameters.
  TBeatRule Rule{TBeatRuleKind::MinProb, 0.0, {}};
  // For each set size from 3 on, only the chains whose weakest link is the
  // largest any chain of that size reaches.
  bool Strongest = false;
  std::vector<std::string> Required;  // die texts every set must contain
  std::int32_t FaceSum = 0;           // only dice whose faces add up to it; 0: any
  bool Proper = false;                // FaceSum is the average total of the parameters
  bool Disjoint = false;              // no value shows on two dice of one set
  bool UseAll = false;                // a set's dice show every value from 1 to MaxFace

  bool IsDefault() const;
  // Whether the walk itself is asked more than every set (the rule and the
  // face sum act before it, on the edges and the dice).
  bool AsksTheWalk() const { return Strongest || !Required.empty() || Disjoint || UseAll; }
  // Whether link texts are fractions: every rule but the percent rule is exact.
  bool ExactLinks() const { return Rule.Kind != TBeatRuleKind::MinProb; }
  // The face sum asked for under these parameters (0: any): --proper gives
  // FaceCount * (MaxFace + 1) / 2.
  std::int32_t TargetFaceSum(const TSearchParams& params) const;

  // Empty when the query can be run with these parameters, else why not.
  std::string Check(const TSearchParams& params) const;
  // One line for the window: "Rule: more-wins; strongest sets; must contain
  // 1,1,5,5,5,5; face sum 21; no shared values; every value used".
  std::string Summary() const;
};

// The rule as the window's option dialog and the command line name it, with
// the percent rule as "min-prob".
std::string RuleSummary(const TBeatRule& rule);
// The rule's full name under these parameters: "min-prob:66" for the percent rule.
std::string RuleName(const TBeatRule& rule, const TSearchParams& params);

// A die text that names a die of these parameters: FaceCount values from 1 to
// MaxFace. The values may come in any order; `canonical` gets them ascending.
bool ReadDie(const std::string& text, const TSearchParams& params, std::string& canonical,
             std::string& error);

// A bit per value 1..MaxFace that a die shows (bit v for value v).
std::uint32_t ValueMask(const std::string& dieText);
