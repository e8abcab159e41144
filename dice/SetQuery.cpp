/*
 * Checks a query for dice sets against the search parameters and describes it in words. Check
 * rejects contradictory settings first, then passes each required die through ReadDie, whose
 * sorted text lets later steps compare dice as strings. Sums and shared values are tested on that
 * text, through DieFaces and ValueMask. An empty result from Check means that no conflict was
 * found.
 */
#include "SetQuery.h"

#include <algorithm>

#include "CommaText.h"

bool TSetQuery::IsDefault() const {
  // A percent rule counts as default whatever share it holds, since the percentage is not
  // compared.
  return Rule.Kind == TBeatRuleKind::MinProb && !Strongest && Required.empty() && FaceSum == 0 &&
         !Proper && !Disjoint && !UseAll;
}

std::int32_t TSetQuery::TargetFaceSum(const TSearchParams& params) const {
  // Six faces with values 1 to 7 give 6 * 8 / 2 = 24. An odd product would be cut down here, so
  // Check refuses it before using this sum.
  if (Proper) return params.FaceCount * (params.MaxFace + 1) / 2;
  return FaceSum;
}

std::string TSetQuery::Check(const TSearchParams& params) const {
  const std::int32_t f = params.FaceCount, m = params.MaxFace;
  const std::string dice = std::to_string(f) + "-faced dice with values 1 to " + std::to_string(m);
  if (Proper && FaceSum != 0) return "give either a face sum or proper dice, not both";
  if (Proper && f * (m + 1) % 2 != 0)
    return "proper dice need a whole average face sum, but " + std::to_string(f) + " x (" +
           std::to_string(m) + " + 1) / 2 is " + std::to_string(f * (m + 1) / 2) + ".5";
  if (FaceSum != 0 && (FaceSum < f || FaceSum > f * m))
    return "no die has face sum " + std::to_string(FaceSum) + ": " + dice + " add up to " +
           std::to_string(f) + " to " + std::to_string(f * m);
  // 0 means that no sum is asked for, and the total of each die is then not compared.
  const std::int32_t sum = TargetFaceSum(params);
  std::vector<std::string> seen;
  for (const std::string& text : Required) {
    std::string die, error;
    if (!ReadDie(text, params, die, error)) return error;
    if (sum != 0) {
      std::int32_t total = 0;
      for (int v : DieFaces(die)) total += v;
      if (total != sum)
        return "the required die " + die + " adds up to " + std::to_string(total) + ", not " +
               std::to_string(sum);
    }
    // Equal dice are exempt, so naming a die twice is no conflict.
    if (Disjoint)
      for (const std::string& other : seen)
        if (other != die && (ValueMask(other) & ValueMask(die)) != 0)
          return "the required dice " + other + " and " + die + " share a value";
    // Repeats are kept once, so the size check below counts distinct dice.
    if (std::find(seen.begin(), seen.end(), die) == seen.end()) seen.push_back(die);
  }
  if (static_cast<std::int32_t>(seen.size()) > params.MaxSetSize)
    return std::to_string(seen.size()) + " required dice do not fit in sets of at most " +
           std::to_string(params.MaxSetSize);
  // Even with no value repeated, the set shows at most f * MaxSetSize values: five 2-faced dice
  // reach 10, too few for 12.
  if (UseAll && f * params.MaxSetSize < m)
    return "sets of at most " + std::to_string(params.MaxSetSize) + " " + std::to_string(f) +
           "-faced dice cannot show all " + std::to_string(m) + " values";
  return {};
}

std::string RuleSummary(const TBeatRule& rule) {
  return rule.Kind == TBeatRuleKind::MinProb ? "min-prob" : rule.Name();
}

std::string RuleName(const TBeatRule& rule, const TSearchParams& params) {
  if (rule.Kind != TBeatRuleKind::MinProb) return rule.Name();
  TBeatRule percent = rule;
  // The percentage comes from the search parameters, not from the rule, whose own share is
  // overwritten in this copy.
  percent.MinProb = params.MinProb;
  return percent.Name();
}

std::string TSetQuery::Summary() const {
  std::string text = "Rule " + RuleSummary(Rule);
  if (Strongest) text += "; strongest sets only";
  if (!Required.empty()) {
    text += "; must contain ";
    for (std::size_t i = 0; i < Required.size(); ++i) text += (i ? " and " : "") + Required[i];
  }
  if (Proper) text += "; proper dice";
  if (FaceSum != 0) text += "; face sum " + std::to_string(FaceSum);
  if (Disjoint) text += "; no shared values";
  if (UseAll) text += "; every value used";
  return text;
}

bool ReadDie(const std::string& text, const TSearchParams& params, std::string& canonical,
             std::string& error) {
  const std::vector<std::string> items = CommaTextSplit(text);
  std::vector<std::int32_t> values;
  for (const std::string& item : items) {
    const bool digits =
        !item.empty() && item.size() <= 3 &&
        std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The three-character limit keeps std::stoi in range; anything not a plain number becomes 0
    // and fails the range test below.
    const int v = digits ? std::stoi(item) : 0;
    if (v < 1 || v > params.MaxFace) {
      error = "\"" + text + "\" is not a die: each face must be a number from 1 to " +
              std::to_string(params.MaxFace);
      return false;
    }
    values.push_back(v);
  }
  if (static_cast<std::int32_t>(values.size()) != params.FaceCount) {
    error = "\"" + text + "\" is not a die of " + std::to_string(params.FaceCount) + " faces";
    return false;
  }
  // Sorting gives one text per die: "5,1,1" and "1 5 1" both become "1,1,5".
  std::sort(values.begin(), values.end());
  values.insert(values.begin(), 0);  // DieText reads positions 1..FaceCount
  canonical = DieText(values.data(), params.FaceCount);
  return true;
}

std::uint32_t ValueMask(const std::string& dieText) {
  // Bit v stands for value v, so "1,1,5" gives 2 + 32 = 34, and two dice share a value exactly
  // when their masks overlap. Values past 31 are left out because the shift would be undefined;
  // kMaxFaceField ends at 12.
  std::uint32_t mask = 0;
  for (int v : DieFaces(dieText))
    if (v >= 0 && v < 32) mask |= std::uint32_t{1} << v;
  return mask;
}
