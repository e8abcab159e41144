// The check against the search: on parameters that make at most 12 dice,
// every set the search lists once is a cycle the check finds for the set of
// all those dice, and no other. Two implementations, one answer.
#include <gtest/gtest.h>

#include <algorithm>

#include "CheckDice.h"
#include "TDiceSearch.h"
#include "TTestHost.h"

namespace {

struct TCase {
  int faces, maxFace, minProb;
};

TEST(CheckAgreesWithSearch, EverySetOnceIsEveryCycle) {
  const TCase cases[] = {
      {2, 4, 50},  // 10 dice, 19 cycles, five of them of two dice that win half both ways
      {2, 4, 25},  // 957 cycles of 2 to 8 dice
      {3, 3, 30},  // ties of three faces
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.faces) + " faces up to " + std::to_string(c.maxFace) + " at " +
                 std::to_string(c.minProb) + "%");
    TTestHost host;
    host.SetFields(c.faces, c.maxFace, c.minProb, 100, "1,1");
    TDiceSearch search(host);
    search.ReadParams(host.Fields);
    search.EverySetOnce = true;
    ClickSolve(search, host);

    // Every die of the graph, in the graph's order.
    const TGraphList& graph = search.Graph();
    ASSERT_LE(graph.Count(), kMaxCheckDice);
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < graph.Count(); ++i) texts.push_back(graph.Strings(i));
    std::string error;
    const auto set = ParseDiceSet(texts, error);
    ASSERT_TRUE(set.has_value()) << error;
    TCheckOptions options;
    options.Rule.Kind = TBeatRuleKind::AtLeast;
    options.Rule.Least = Reduced(static_cast<std::uint64_t>(c.minProb), 100);
    options.SumCopies.clear();
    options.CycleListLimit = 1'000'000;
    const TCheckResult r = CheckDice(*set, options);
    ASSERT_EQ(r.Problem, "");
    ASSERT_TRUE(r.AllCyclesListed);

    // The search also lists a die that beats itself; the check has no cycles of one die.
    std::vector<std::vector<int>> listed;
    for (std::int64_t k = 0; k < search.Solutions().Count(); ++k) {
      const TAnswer a = search.Solutions().Answer(k);
      if (a.DiceCount >= 2) listed.emplace_back(a.Dice.begin() + 1, a.Dice.end());
    }
    std::vector<std::vector<int>> cycles;
    for (const TCycle& cycle : r.Cycles) cycles.push_back(cycle.Dice);
    std::sort(listed.begin(), listed.end());
    std::sort(cycles.begin(), cycles.end());
    EXPECT_GT(cycles.size(), 0u);
    EXPECT_EQ(cycles, listed);
    EXPECT_EQ(r.CycleTotal, listed.size());
  }
}

}  // namespace
