// The other ways to count: the numbers 1 to K x F placed once each against
// every placement listed, the published A121228, the graph of the dice
// against the table on the same questions, and face sums against a brute
// force and the every-set-once search.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ChainCount.h"
#include "TDiceSearch.h"
#include "TGraphCount.h"
#include "TTestHost.h"
#include "TWorkerPool.h"

namespace {

TBeatRule Rule(const std::string& text) {
  std::string error;
  const auto rule = ParseBeatRule(text, error);
  EXPECT_TRUE(rule) << text << ": " << error;
  return rule.value_or(TBeatRule{});
}

// The chains of the plan, by the method given (the plan's own when none).
std::optional<TU128> Chains(const TCountRequest& r, std::optional<TCountMethod> method = {},
                            unsigned threads = 3) {
  std::string error;
  auto plan = PlanCount(r, error);
  EXPECT_TRUE(plan) << error;
  if (!plan) return std::nullopt;
  if (method) plan->Method = *method;
  TWorkerPool pool(threads);
  std::atomic<int> stop{0};
  std::atomic<std::uint64_t> done{0};
  const auto chains = CountChains(r, *plan, pool, stop, done);
  // The progress reaches the estimate and no further.
  EXPECT_EQ(static_cast<double>(done.load()), plan->Method == TCountMethod::Graph ? plan->GraphWork
                                              : plan->Method == TCountMethod::Table
                                                  ? plan->TableWork
                                                  : plan->Work);
  return chains;
}

TCountRequest Distinct(int dice, int faces, const std::string& rule) {
  TCountRequest r;
  r.Distinct = true;
  r.SetSize = dice;
  r.Faces = faces;
  r.Rule = Rule(rule);
  return r;
}

// Every placement of 1..D*F with the 1 on die 0, each link's wins counted pair by pair.
std::uint64_t DistinctBruteForce(int dice, int faces, const TBeatRule& rule) {
  std::vector<std::vector<int>> die(dice);
  std::uint64_t chains = 0;
  const int numbers = dice * faces;
  std::function<void(int)> place = [&](int v) {
    if (v > numbers) {
      for (int i = 0; i < dice; ++i) {
        std::uint64_t wins = 0;
        for (int x : die[i])
          for (int y : die[(i + 1) % dice]) wins += x > y ? 1 : 0;
        const std::uint64_t pairs = static_cast<std::uint64_t>(faces) * faces;
        if (!rule.Beats(wins, 0, pairs - wins)) return;
      }
      ++chains;
      return;
    }
    for (int i = 0; i < (v == 1 ? 1 : dice); ++i) {  // the 1 on die 0
      if (static_cast<int>(die[i].size()) == faces) continue;
      die[i].push_back(v);
      place(v + 1);
      die[i].pop_back();
    }
  };
  place(1);
  return chains;
}

TEST(DistinctCount, MatchesEveryPlacementForEveryRule) {
  const char* const rules[] = {"over-half",    "more-wins",    "at-least:2/3", "at-least:1/2",
                               "at-least:1/3", "at-least:0",   "min-prob:40",  "min-prob:56",
                               "at-least:1/1", "at-least:0.1%"};
  struct TSize {
    int dice, faces;
  };
  const TSize sizes[] = {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5},
                         {4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 2}};
  for (const TSize& s : sizes)
    for (const char* rule : rules) {
      SCOPED_TRACE(std::to_string(s.dice) + " dice of " + std::to_string(s.faces) + " faces, " +
                   rule);
      const TCountRequest r = Distinct(s.dice, s.faces, rule);
      EXPECT_EQ(Chains(r, {}, 1), DistinctBruteForce(s.dice, s.faces, r.Rule));
    }
}

TEST(DistinctCount, PublishedA121228) {
  const std::uint64_t published[] = {
      0,      0,       5,         13,         1732,         10705,
      697733, 6539451, 320055263, 3757649717, 159846296757, 2168151028368};
  for (int f = 1; f <= 12; ++f)
    EXPECT_EQ(Chains(Distinct(3, f, "over-half"), {}, 4), TU128{published[f - 1]}) << f << " faces";
}

TEST(DistinctCount, RefusesWhatItCannotCount) {
  std::string error;
  const auto narrow = PlanCount(Distinct(3, 28, "over-half"), error);
  ASSERT_TRUE(narrow);
  EXPECT_FALSE(narrow->Wide);
  // 87! / 29!^3 passes 2^128: a second run modulo a prime of 61 bits.
  const auto wide = PlanCount(Distinct(3, 29, "over-half"), error);
  ASSERT_TRUE(wide) << error;
  EXPECT_TRUE(wide->Wide);
  // 120! / 30!^4 has 230 bits.
  EXPECT_FALSE(PlanCount(Distinct(4, 30, "over-half"), error));
  EXPECT_NE(error.find("pass 128 + 61 bits"), std::string::npos) << error;
  EXPECT_FALSE(PlanCount(Distinct(6, 3, "over-half"), error));
  EXPECT_FALSE(PlanCount(Distinct(3, 41, "over-half"), error));
}

// The two runs joined by the Chinese remainder theorem against the one run
// of 128 bits, on plans made wide by hand.
TEST(DistinctCount, TwoResiduesEqualOneWideCount) {
  for (const TCountRequest& r : {Distinct(3, 12, "over-half"), Distinct(4, 7, "at-least:1/3"),
                                 Distinct(5, 4, "more-wins")}) {
    std::string error;
    auto plan = PlanCount(r, error);
    ASSERT_TRUE(plan) << error;
    TWorkerPool pool(2);
    std::atomic<int> stop{0};
    std::atomic<std::uint64_t> done{0};
    const auto narrow = CountChains(r, *plan, pool, stop, done);
    plan->Wide = true;
    const auto wide = CountChainsWide(r, *plan, pool, stop, done);
    ASSERT_TRUE(narrow && wide);
    EXPECT_EQ(wide->get_str(), U128Text(*narrow)) << r.SetSize << " dice of " << r.Faces;
  }
}

TCountRequest Plain(int faces, std::uint64_t maxFace, const std::string& rule, int set) {
  TCountRequest r;
  r.Faces = faces;
  r.MaxFace = maxFace;
  r.Rule = Rule(rule);
  r.SetSize = set;
  return r;
}

// The table and the graph on the same questions, with rules where dice
// beat each other both ways and themselves.
TEST(GraphCount, AgreesWithTheTable) {
  const TCountRequest cases[] = {
      Plain(6, 7, "over-half", 3),     Plain(6, 7, "over-half", 4),
      Plain(5, 6, "more-wins", 4),     Plain(4, 8, "at-least:1/3", 3),
      Plain(4, 8, "at-least:1/3", 4),  Plain(3, 9, "at-least:1/2", 4),
      Plain(5, 5, "min-prob:40", 3),   Plain(5, 5, "min-prob:45", 4),
      Plain(8, 4, "at-least:0", 3),    Plain(8, 4, "at-least:0", 4),
      Plain(7, 4, "at-least:1/1", 3),  Plain(7, 6, "over-half", 4),
      Plain(10, 4, "at-least:1/3", 3), Plain(9, 5, "more-wins", 3),
      Plain(4, 8, "at-least:1/3", 5),  Plain(3, 9, "at-least:1/2", 5),
  };
  for (const TCountRequest& r : cases) {
    SCOPED_TRACE(std::to_string(r.Faces) + " faces 1.." + std::to_string(r.MaxFace) + " " +
                 r.Rule.Name() + " sets of " + std::to_string(r.SetSize));
    const auto table = Chains(r, TCountMethod::Table);
    ASSERT_TRUE(table);
    EXPECT_EQ(Chains(r, TCountMethod::Graph), table);
  }
}

// Picking: the graph where the table is large and the dice few, the table
// where the dice are many, the graph whenever the table does not fit.
TEST(GraphCount, PicksTheCheaperWay) {
  struct TCase {
    TCountRequest request;
    std::uint64_t memory;
    TCountMethod method;
  };
  const TCase cases[] = {
      {Plain(12, 6, "over-half", 4), std::uint64_t{1} << 40, TCountMethod::Graph},
      {Plain(9, 7, "more-wins", 4), std::uint64_t{1} << 40, TCountMethod::Graph},
      {Plain(20, 2, "over-half", 4), std::uint64_t{1} << 40, TCountMethod::Graph},
      {Plain(6, 30, "over-half", 3), std::uint64_t{1} << 40, TCountMethod::Table},
      {Plain(6, 7, "over-half", 3), std::uint64_t{1} << 40, TCountMethod::Table},
      {Plain(6, 7, "over-half", 5), std::uint64_t{1} << 40, TCountMethod::Graph},
      {Plain(6, 12, "over-half", 5), std::uint64_t{1} << 40, TCountMethod::Table},
      {Plain(6, 7, "over-half", 6), std::uint64_t{1} << 40, TCountMethod::Graph},
      {Plain(4, 8, "at-least:1/3", 6), std::uint64_t{1} << 40, TCountMethod::Table},
  };
  for (const TCase& c : cases) {
    std::string error;
    auto plan = PlanCount(c.request, error);
    ASSERT_TRUE(plan) << error;
    PickMethod(*plan, 4, c.memory);
    EXPECT_EQ(plan->Method, c.method)
        << c.request.Faces << " faces 1.." << c.request.MaxFace << " sets of " << c.request.SetSize;
  }
  // Where only the graph fits, the graph; where neither does, the table is
  // left for the memory guard to refuse.
  std::string error;
  auto plan = PlanCount(Plain(12, 6, "over-half", 4), error);
  ASSERT_TRUE(plan);
  ASSERT_LT(plan->GraphBytes, plan->TableBytes);
  PickMethod(*plan, 4, plan->GraphBytes);
  EXPECT_EQ(plan->Method, TCountMethod::Graph);
  EXPECT_EQ(plan->PeakBytes, plan->GraphBytes);
  PickMethod(*plan, 4, plan->GraphBytes - 1);
  EXPECT_EQ(plan->Method, TCountMethod::Table);
}

// Closed chains of `set` different dice, each from its smallest die once,
// by a walk over every path, among all dice of `faces` faces 1..maxFace
// whose faces add up to `sum` (0: any sum).
std::uint64_t CycleBruteForce(int faces, int maxFace, const TBeatRule& rule, int set, int sum = 0) {
  std::vector<std::vector<int>> dice;
  std::vector<int> die;
  std::function<void(int, int)> grow = [&](int least, int total) {
    if (static_cast<int>(die.size()) == faces) {
      if (sum == 0 || total == sum) dice.push_back(die);
      return;
    }
    for (int v = least; v <= maxFace; ++v) {
      die.push_back(v);
      grow(v, total + v);
      die.pop_back();
    }
  };
  grow(1, 0);
  const auto n = static_cast<int>(dice.size());
  std::vector<std::vector<bool>> beats(n, std::vector<bool>(n));
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      std::uint64_t w = 0, t = 0, l = 0;
      for (int x : dice[a])
        for (int y : dice[b]) (x > y ? w : x == y ? t : l)++;
      beats[a][b] = rule.Beats(w, t, l);
    }
  std::vector<int> path;
  std::vector<bool> used(n, false);
  std::uint64_t chains = 0;
  std::function<void()> walk = [&] {
    const int last = path.back();
    if (static_cast<int>(path.size()) == set) {
      chains += beats[last][path[0]] ? 1 : 0;
      return;
    }
    for (int next = path[0] + 1; next < n; ++next) {
      if (used[next] || !beats[last][next]) continue;
      used[next] = true;
      path.push_back(next);
      walk();
      path.pop_back();
      used[next] = false;
    }
  };
  for (int a = 0; a < n; ++a) {
    path = {a};
    walk();
  }
  return chains;
}

// Five and six dice: the table (every merge of the chain's dice where dice
// beat both ways, and for six the two triangles through a die), the graph
// (for five its corrections for such dice; six only without them) and a
// walk over every path, on rules with and without dice beating each other.
TEST(LongerChains, TableAndGraphMatchEveryPath) {
  const char* const rules[] = {"over-half",    "more-wins",  "at-least:1/3",
                               "at-least:1/2", "at-least:0", "min-prob:40"};
  struct TSize {
    int faces, maxFace, set;
    bool both;  // also the rules where dice beat both ways (the table's merges cost most)
  };
  const TSize sizes[] = {{2, 5, 5, true},  {2, 5, 6, true},  {3, 4, 5, true}, {2, 8, 5, false},
                         {2, 8, 5, false}, {3, 6, 6, false}, {4, 3, 5, false}};
  for (const TSize& size : sizes)
    for (const char* rule : rules) {
      const TCountRequest r =
          Plain(size.faces, static_cast<std::uint64_t>(size.maxFace), rule, size.set);
      if (!size.both && r.Rule.Kind != TBeatRuleKind::MoreWins &&
          2 * *r.Rule.WinThreshold(size.faces * size.faces) <=
              static_cast<std::uint64_t>(size.faces * size.faces))
        continue;
      SCOPED_TRACE(std::to_string(size.faces) + " faces 1.." + std::to_string(size.maxFace) + " " +
                   rule + " sets of " + std::to_string(size.set));
      const std::uint64_t paths = CycleBruteForce(size.faces, size.maxFace, r.Rule, size.set);
      EXPECT_EQ(Chains(r, TCountMethod::Table, 2), paths);
      std::string error;
      if (PlanCount(r, error)->GraphFits) {
        EXPECT_EQ(Chains(r, TCountMethod::Graph, 2), paths);
      }
    }
}

// The every-set-once search lists every chain of five and six on its own
// graph, under its percent rule (dice beating both ways at 40 %) and more-wins.
TEST(LongerChains, MatchTheEverySetOnceSearch) {
  struct TCase {
    int faces, maxFace;
    const char* rule;
  };
  for (const TCase& c :
       {TCase{4, 8, "min-prob:56"}, TCase{3, 5, "min-prob:40"}, TCase{3, 8, "more-wins"}}) {
    const TBeatRule rule = Rule(c.rule);
    TTestHost host;
    host.SetFields(
        c.faces, c.maxFace,
        rule.Kind == TBeatRuleKind::MinProb ? static_cast<int>(std::lround(rule.MinProb * 100)) : 0,
        6, "1,1");
    TDiceSearch search(host);
    search.EverySetOnce = true;
    search.CountOnly = true;
    search.Query.Rule = rule;
    search.Start(host.Fields);
    ASSERT_EQ(search.SetCounts().size(), 7u);
    for (int set : {5, 6}) {
      SCOPED_TRACE(std::to_string(c.faces) + " faces 1.." + std::to_string(c.maxFace) + " " +
                   c.rule + " sets of " + std::to_string(set));
      ASSERT_GT(search.SetCounts()[set], 0);
      const TCountRequest r = Plain(c.faces, static_cast<std::uint64_t>(c.maxFace), c.rule, set);
      EXPECT_EQ(Chains(r, TCountMethod::Table), static_cast<TU128>(search.SetCounts()[set]));
      std::string error;
      if (PlanCount(r, error)->GraphFits) {
        EXPECT_EQ(Chains(r, TCountMethod::Graph), static_cast<TU128>(search.SetCounts()[set]));
      }
    }
  }
}

TEST(FaceSumCount, MatchesBruteForceAndTheSearch) {
  struct TCase {
    int faces, maxFace, sum;  // sum 0: proper
    const char* rule;
    int set;
  };
  const TCase cases[] = {
      {6, 6, 0, "over-half", 3},     {6, 6, 0, "more-wins", 4},    {5, 7, 20, "at-least:1/3", 3},
      {4, 9, 18, "at-least:1/2", 4}, {7, 7, 0, "min-prob:45", 3},  {3, 12, 15, "more-wins", 4},
      {7, 7, 0, "over-half", 4},     {6, 6, 0, "at-least:1/3", 5}, {4, 9, 20, "over-half", 5}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.faces) + " faces 1.." + std::to_string(c.maxFace) + " sum " +
                 std::to_string(c.sum) + " " + c.rule + " sets of " + std::to_string(c.set));
    TCountRequest r = Plain(c.faces, static_cast<std::uint64_t>(c.maxFace), c.rule, c.set);
    r.Proper = c.sum == 0;
    r.FaceSum = static_cast<std::uint64_t>(c.sum);
    const int sum = c.sum != 0 ? c.sum : c.faces * (c.maxFace + 1) / 2;
    EXPECT_EQ(Chains(r), CycleBruteForce(c.faces, c.maxFace, r.Rule, c.set, sum));
  }
  // The search's --proper --count-only on the search's own dice.
  TTestHost host;
  host.SetFields(8, 8, 52, 4, "1,1");
  TDiceSearch search(host);
  search.EverySetOnce = true;
  search.CountOnly = true;
  search.Query.Proper = true;
  search.Start(host.Fields);
  ASSERT_EQ(search.SetCounts().size(), 5u);
  for (int set : {3, 4}) {
    TCountRequest r = Plain(8, 8, "min-prob:52", set);
    r.Proper = true;
    EXPECT_EQ(Chains(r), static_cast<TU128>(search.SetCounts()[set])) << set;
  }
}

TEST(FaceSumCount, RefusesSumsNoDieReaches) {
  struct TCase {
    int faces, maxFace;
    std::uint64_t sum;
    bool proper;
    const char* says;
  };
  const TCase cases[] = {{6, 6, 5, false, "no die has face sum 5"},
                         {6, 6, 37, false, "add up to 6 to 36"},
                         {3, 6, 0, true, "10.5"},
                         {6, 6, 20, true, "not both"},
                         {14, 14, 0, true, "more than 65536 dice"}};
  for (const TCase& c : cases) {
    TCountRequest r = Plain(c.faces, static_cast<std::uint64_t>(c.maxFace), "over-half", 3);
    r.FaceSum = c.sum;
    r.Proper = c.proper;
    std::string error;
    EXPECT_FALSE(PlanCount(r, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
