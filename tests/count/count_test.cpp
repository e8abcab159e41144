// The chain count against a brute-force enumeration of every set of dice,
// against the every-set-once search on the same dice, the published
// counts, and the straightforward dense program.
#include <gtest/gtest.h>

#include <functional>

#include "ChainCount.h"
#include "TDenseChainCount.h"
#include "TDiceSearch.h"
#include "TTestHost.h"
#include "TWorkerPool.h"

namespace {

TBeatRule Rule(const std::string& text) {
  std::string error;
  const auto rule = ParseBeatRule(text, error);
  EXPECT_TRUE(rule) << text << ": " << error;
  return rule.value_or(TBeatRule{});
}

TCountRequest Request(int faces, std::uint64_t maxFace, const std::string& rule, int set) {
  TCountRequest r;
  r.Faces = faces;
  r.MaxFace = maxFace;
  r.Rule = Rule(rule);
  r.SetSize = set;
  return r;
}

struct TCounted {
  TU128 Dice = 0, Sets = 0, Chains = 0;
};

TCounted Count(const TCountRequest& r, unsigned threads = 3) {
  std::string error;
  const auto plan = PlanCount(r, error);
  EXPECT_TRUE(plan) << error;
  if (!plan) return {};
  TWorkerPool pool(threads);
  std::atomic<int> stop{0};
  std::atomic<std::uint64_t> done{0};
  const auto chains = CountChains(r, *plan, pool, stop, done);
  EXPECT_TRUE(chains);
  return {plan->Dice, plan->Sets, chains.value_or(0)};
}

// Every die of `faces` sorted faces with values 1..maxFace.
std::vector<std::vector<int>> AllDice(int faces, int maxFace) {
  std::vector<std::vector<int>> dice;
  std::vector<int> die;
  std::function<void(int)> grow = [&](int least) {
    if (static_cast<int>(die.size()) == faces) {
      dice.push_back(die);
      return;
    }
    for (int v = least; v <= maxFace; ++v) {
      die.push_back(v);
      grow(v);
      die.pop_back();
    }
  };
  grow(1);
  return dice;
}

// All cyclic chains of `set` different dice, each written from its smallest
// die once: every ordered choice with the first die the smallest, no pruning.
std::uint64_t BruteForce(int faces, int maxFace, const TBeatRule& rule, int set) {
  const auto dice = AllDice(faces, maxFace);
  const auto n = static_cast<int>(dice.size());
  std::vector<std::vector<std::uint8_t>> beats(n, std::vector<std::uint8_t>(n, 0));
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      std::uint64_t wins = 0, ties = 0, losses = 0;
      for (int x : dice[a])
        for (int y : dice[b]) (x > y ? wins : x == y ? ties : losses)++;
      beats[a][b] = rule.Beats(wins, ties, losses);
    }
  std::uint64_t chains = 0;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      if (!beats[a][b]) continue;
      for (int c = a + 1; c < n; ++c) {
        if (c == b || !beats[b][c]) continue;
        if (set == 3) {
          chains += beats[c][a];
          continue;
        }
        for (int d = a + 1; d < n; ++d)
          if (d != b && d != c && beats[c][d] && beats[d][a]) ++chains;
      }
    }
  return chains;
}

// Every rule, with shares low enough that dice beat dice that beat them
// (and themselves), which the count has to take out, on every small case.
TEST(ChainCount, MatchesBruteForceForEveryRule) {
  const char* const rules[] = {"more-wins",     "over-half",    "at-least:7/12", "at-least:1/2",
                               "at-least:1/3",  "at-least:0",   "min-prob:52",   "min-prob:40",
                               "at-least:100%", "at-least:0.1%"};
  struct TSize {
    int faces, maxFace;
    bool four;  // sets of 4 too (the table's size does not shrink with the values)
  };
  const TSize sizes[] = {{2, 2, true},  {2, 5, true},  {2, 8, true}, {3, 2, true},  {3, 4, true},
                         {3, 6, true},  {4, 3, true},  {4, 5, true}, {5, 2, false}, {5, 4, true},
                         {6, 2, false}, {6, 3, false}, {6, 4, false}};
  for (const TSize& size : sizes)
    for (const char* rule : rules)
      for (int set : {3, 4}) {
        if (set == 4 && !size.four) continue;
        SCOPED_TRACE(std::to_string(size.faces) + " faces 1.." + std::to_string(size.maxFace) +
                     " " + rule + " sets of " + std::to_string(set));
        const TCountRequest r = Request(size.faces, size.maxFace, rule, set);
        EXPECT_EQ(Count(r, 1).Chains, BruteForce(size.faces, size.maxFace, r.Rule, set));
      }
}

// The every-set-once search on the graph it builds, with its percent rule:
// the same sets of 3 and of 4, including percents where dice beat each other.
TEST(ChainCount, MatchesTheEverySetOnceSearch) {
  struct TCase {
    int faces, maxFace, percent;
  };
  const TCase cases[] = {{6, 7, 52}, {6, 6, 66}, {5, 7, 60}, {4, 8, 55}, {3, 8, 50},
                         {2, 8, 25}, {4, 6, 40}, {3, 7, 30}, {6, 5, 45}, {5, 6, 75}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.faces) + " faces 1.." + std::to_string(c.maxFace) + " at " +
                 std::to_string(c.percent) + " %");
    TTestHost host;
    host.SetFields(c.faces, c.maxFace, c.percent, 4, "1,1");
    TDiceSearch search(host);
    search.EverySetOnce = true;
    search.CountOnly = true;
    search.Start(host.Fields);
    ASSERT_EQ(search.SetCounts().size(), 5u);
    const std::string rule = "min-prob:" + std::to_string(c.percent);
    for (int set : {3, 4})
      EXPECT_EQ(Count(Request(c.faces, c.maxFace, rule, set)).Chains,
                static_cast<TU128>(search.SetCounts()[set]))
          << "sets of " << set;
  }
}

TEST(ChainCount, PublishedCounts) {
  // Six faces: over half of the 36 pairs is the search's 52 %.
  EXPECT_EQ(Count(Request(6, 7, "over-half", 3)).Chains, 9780u);
  EXPECT_EQ(Count(Request(6, 7, "over-half", 4)).Chains, 121472u);
  const TCounted thirty = Count(Request(6, 30, "over-half", 3));
  EXPECT_EQ(U128Text(thirty.Chains), "973059630185670");
  EXPECT_EQ(thirty.Dice, 1623160u);
  EXPECT_EQ(U128Text(thirty.Sets), "712741328271430920");  // C(1623160, 3)
  // More wins than losses on four faces 1..4: one set of each size.
  EXPECT_EQ(Count(Request(4, 4, "more-wins", 3)).Chains, 1u);
  EXPECT_EQ(Count(Request(4, 4, "more-wins", 4)).Chains, 1u);
}

// The dense program walks every value and every placement: a second,
// independent reference for the larger cases, also on one thread and many.
TEST(ChainCount, MatchesTheDenseProgram) {
  const TCountRequest cases[] = {Request(4, 10, "over-half", 3), Request(3, 8, "more-wins", 3),
                                 Request(3, 9, "at-least:2/3", 4), Request(2, 6, "more-wins", 4)};
  for (const TCountRequest& r : cases) {
    SCOPED_TRACE(std::to_string(r.Faces) + " faces 1.." + std::to_string(r.MaxFace) + " " +
                 r.Rule.Name() + " sets of " + std::to_string(r.SetSize));
    const auto dense = DenseChainCount(r, std::uint64_t{1} << 30);
    ASSERT_TRUE(dense);
    EXPECT_EQ(Count(r, 1).Chains, *dense);
    EXPECT_EQ(Count(r, 8).Chains, *dense);
  }
}

TEST(ChainCount, RefusesWhatItCannotCountExactly) {
  std::string error;
  // The ordered choices of dice pass 2^128 from 412 on (six faces, sets of
  // 3: C(417, 6)^3) and from 119 on for sets of 4: from there the sum over
  // the steps is taken in GMP, the counts by steps still fit.
  const auto edge = PlanCount(Request(6, 411, "over-half", 3), error);
  ASSERT_TRUE(edge);
  EXPECT_FALSE(edge->Wide);
  for (const TCountRequest& wide :
       {Request(6, 412, "over-half", 3), Request(6, 119, "over-half", 4),
        Request(2, 1000000000000000000ULL, "over-half", 3)}) {
    const auto plan = PlanCount(wide, error);
    ASSERT_TRUE(plan) << error;
    EXPECT_TRUE(plan->Wide);
  }
  // Counts by steps that pass 128 bits: C(99, 20)^4 for 20 faces, sets of 4.
  EXPECT_FALSE(PlanCount(Request(20, 100, "over-half", 4), error));
  EXPECT_NE(error.find("could pass 128 bits"), std::string::npos) << error;
  EXPECT_FALSE(PlanCount(Request(21, 5, "over-half", 3), error));
  EXPECT_FALSE(PlanCount(Request(6, 7, "over-half", 7), error));
  // 21^6 groups of placed faces for the table, and no graph for six where
  // dice beat both ways.
  EXPECT_FALSE(PlanCount(Request(20, 3, "at-least:1/3", 6), error));
  EXPECT_NE(error.find("too many groups"), std::string::npos) << error;
  EXPECT_FALSE(PlanCount(Request(6, 0, "over-half", 3), error));
  // At the edge the count still comes out, below the sets times the orders.
  const TCounted counted = Count(Request(6, 411, "over-half", 3));
  EXPECT_GT(counted.Chains, 0u);
  EXPECT_LT(counted.Chains, counted.Sets);
}

// The GMP path against the 128-bit one where both fit, on plans made Wide
// by hand, every kind of pattern (with repeats too).
TEST(ChainCount, WideCountsEqualThe128BitOnes) {
  const TCountRequest cases[] = {Request(6, 411, "over-half", 3), Request(6, 118, "over-half", 4),
                                 Request(5, 40, "at-least:1/3", 3), Request(4, 30, "more-wins", 4)};
  for (const TCountRequest& r : cases) {
    std::string error;
    auto plan = PlanCount(r, error);
    ASSERT_TRUE(plan) << error;
    TWorkerPool pool(3);
    std::atomic<int> stop{0};
    std::atomic<std::uint64_t> done{0};
    const auto narrow = CountChains(r, *plan, pool, stop, done);
    plan->Wide = true;
    const auto wide = CountChainsWide(r, *plan, pool, stop, done);
    ASSERT_TRUE(narrow && wide);
    EXPECT_EQ(wide->get_str(), U128Text(*narrow)) << r.Faces << " faces 1.." << r.MaxFace;
  }
  // Six faces 1..10^6: 97 digits, the first ones those of the share the
  // count converges to (0.0037... of the sets).
  std::string error;
  const TCountRequest big = Request(6, 1000000, "over-half", 3);
  const auto plan = PlanCount(big, error);
  ASSERT_TRUE(plan) << error;
  TWorkerPool pool(3);
  std::atomic<int> stop{0};
  std::atomic<std::uint64_t> done{0};
  const auto chains = CountChainsWide(big, *plan, pool, stop, done);
  ASSERT_TRUE(chains);
  EXPECT_EQ(chains->get_str(),
            "1672056066076256221839681792569867726077009552891224024347834568809520942760576118065"
            "761952800000");
  EXPECT_EQ(plan->WideSets.get_str().size(), 99u);
}

TEST(ChainCount, StopsWhenAsked) {
  const TCountRequest r = Request(6, 7, "over-half", 4);
  std::string error;
  const auto plan = PlanCount(r, error);
  ASSERT_TRUE(plan);
  TWorkerPool pool(2);
  std::atomic<int> stop{SIGTERM};
  std::atomic<std::uint64_t> done{0};
  EXPECT_FALSE(CountChains(r, *plan, pool, stop, done));
  stop = 0;
  EXPECT_TRUE(CountChains(r, *plan, pool, stop, done));
  EXPECT_LE(static_cast<double>(done.load()), plan->Work);  // the estimate bounds the work
}

TEST(U128, TextBinomialsAndShares) {
  EXPECT_EQ(U128Text(kU128Max), "340282366920938463463374607431768211455");
  EXPECT_EQ(ParseU128("340282366920938463463374607431768211455"), kU128Max);
  EXPECT_FALSE(ParseU128("340282366920938463463374607431768211456"));
  EXPECT_EQ(Binomial(1623160, 3), ParseU128("712741328271430920"));
  EXPECT_EQ(Binomial(5, 7), TU128{0});
  // C(130, 65) is about 9.5e37, C(132, 66) about 3.8e38: just past 2^128.
  EXPECT_EQ(U128Text(*Binomial(130, 65)), "95067625827960698145584333020095113100");
  EXPECT_FALSE(Binomial(132, 66));
  struct TShare {
    TU128 num, den;
    const char* text;
  };
  const TShare shares[] = {
      {1, 3, "0.333333"},
      {2, 3, "0.666667"},
      {1, 8, "0.125"},
      {3, 2, "1.5"},
      {0, 5, "0"},
      {999999, 1000000, "0.999999"},
      {9999995, 10000000, "1"},
      {1, 7000000, "0.000000142857"},
      {kU128Max, kU128Max, "1"},
      {kU128Max - 1, kU128Max, "1"},
      {kU128Max / 3, kU128Max, "0.333333"},
  };
  for (const TShare& s : shares) {
    EXPECT_EQ(ShareDecimal(s.num, s.den, 6), s.text);
    EXPECT_EQ(BigShareDecimal(BigOf(s.num), BigOf(s.den), 6), s.text);
  }
  EXPECT_EQ(U128Of(BigOf(kU128Max)), kU128Max);
  EXPECT_FALSE(U128Of(BigOf(kU128Max) + 1));
}

// The weights of the merges: for a rule every pair of dice meets, the
// injective count of n dice is n (n - 1) ... (n - k + 1).
TEST(CountPattern, MoebiusWeightsLeaveTheInjectiveChoices) {
  const std::size_t bell[] = {0, 1, 2, 5, 15, 52, 203};
  for (int k : {3, 4, 5, 6}) {
    const auto patterns = CyclePatterns(k, true);
    EXPECT_EQ(patterns.size(), bell[k]);
    for (std::int64_t n : {1, 2, 5, 9}) {
      std::int64_t sum = 0, power = 1, falling = 1;
      for (const TCountPattern& p : patterns) {
        power = 1;
        for (int d = 0; d < p.Dice; ++d) power *= n;
        sum += p.Weight * power;
      }
      for (int i = 0; i < k; ++i) falling *= n - i;
      EXPECT_EQ(sum, falling) << k << " names, " << n << " dice";
    }
    // Without dice beating both ways, chains of up to five cannot repeat a
    // die; six can, as two triangles through one die or one triangle twice.
    const auto alone = CyclePatterns(k, false);
    ASSERT_EQ(alone.size(), k < 6 ? 1u : 8u);
    EXPECT_EQ(alone.back().Dice, k);  // the cycle itself, last of the partitions
    EXPECT_EQ(alone.back().Links.size(), static_cast<std::size_t>(k));
  }
}

}  // namespace
