// The every-set-once search asked more: other rules for "beats", required
// dice, face sums, shared values and the strongest sets, each checked
// against brute force and the figures the field has published.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "CycleBruteForce.h"
#include "SetRecords.h"
#include "TDiceSearch.h"
#include "TQuerySearch.h"
#include "TTestHost.h"

namespace {

const char* const kDefaultSet =
    "1,1,5,5,5,5(P:0.67)>4,4,4,4,4,4(P:0.67)>3,3,3,3,7,7(P:0.67)>2,2,2,6,6,6(P:0.67)>1,1,5,5,5,5";

TBeatRule Rule(const std::string& text) {
  if (text == "min-prob") return TBeatRule{TBeatRuleKind::MinProb, 0.0, {}};
  std::string error;
  return ParseBeatRule(text, error).value();
}

std::vector<TCycle> Cycles(const TSolutions& list) {
  std::vector<TCycle> out;
  for (std::int64_t k = 0; k < list.Count(); ++k) {
    const TAnswer a = list.Answer(k);
    out.emplace_back(a.Dice.begin() + 1, a.Dice.end());
  }
  return out;
}

std::vector<TCycle> Sorted(std::vector<TCycle> cycles) {
  std::sort(cycles.begin(), cycles.end());
  return cycles;
}

// A run of the every-set-once search with a query on the given fields.
struct TRun {
  TRun(int faces, int maxFace, int minProb, int maxSet, const TSetQuery& query,
       bool countOnly = false)
      : search(host) {
    host.SetFields(faces, maxFace, minProb, maxSet, "1,1,5,5,5,5");
    search.ReadParams(host.Fields);
    search.EverySetOnce = true;
    search.CountOnly = countOnly;
    search.Query = query;
    ClickSolve(search, host);
  }
  TTestHost host;
  TDiceSearch search;
};

TSetQuery QueryOf(const std::string& rule) {
  TSetQuery q;
  q.Rule = Rule(rule);
  return q;
}

// a beats b under the rule, from the faces alone (the percent rule at minProb).
bool RuleBeats(const TBeatRule& rule, double minProb, const std::string& a, const std::string& b) {
  const TLinkCounts c = LinkCountsOf(DieFaces(a), DieFaces(b));
  if (rule.Kind == TBeatRuleKind::MinProb)
    return Beats(WinProbOfCount(static_cast<int>(c.Wins), static_cast<int>(c.Total)), minProb);
  return rule.Beats(c.Wins, c.Ties, c.Losses);
}

TBeats DiceBeats(const TGraphList& graph, const TBeatRule& rule, double minProb) {
  const int n = graph.Count();
  TBeats beats(n, std::vector<std::uint8_t>(n, 0));
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      beats[a][b] = RuleBeats(rule, minProb, graph.Strings(a), graph.Strings(b));
  return beats;
}

// Every ordered pair is an edge exactly when the rule says so, weighted by
// the pairs won: the doubled rows of more-wins included, on ten faces too.
TEST(Query, EdgesFollowTheRule) {
  struct TCase {
    int faces, maxFace, minProb;
    const char* rule;
  };
  const TCase cases[] = {
      {3, 6, 55, "more-wins"},    {4, 4, 50, "more-wins"},     {10, 3, 50, "more-wins"},
      {3, 6, 55, "over-half"},    {4, 4, 50, "at-least:9/16"}, {3, 6, 50, "at-least:0"},
      {3, 5, 50, "at-least:1/1"}, {3, 6, 55, "min-prob"},      {5, 3, 50, "at-least:58.5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " on " + std::to_string(c.faces) + " faces to " +
                 std::to_string(c.maxFace));
    TRun run(c.faces, c.maxFace, c.minProb, 3, QueryOf(c.rule), true);
    const TGraphList& g = run.search.Graph();
    const TBeatRule rule = Rule(c.rule);
    std::int64_t expected = 0;
    for (std::int32_t a = 0; a < g.Count(); ++a) {
      std::map<std::int32_t, std::int32_t> edges;
      for (std::int32_t e = 0; e < g.Objects(a).EdgeCount; ++e)
        edges[g.Objects(a).Edges[e].Target] = g.Objects(a).Edges[e].Weight;
      for (std::int32_t b = 0; b < g.Count(); ++b) {
        const TLinkCounts counts = LinkCountsOf(DieFaces(g.Strings(a)), DieFaces(g.Strings(b)));
        const bool beats = RuleBeats(rule, c.minProb / 100.0, g.Strings(a), g.Strings(b));
        ASSERT_EQ(edges.count(b) == 1, beats) << g.Strings(a) << " against " << g.Strings(b);
        if (beats) {
          EXPECT_EQ(edges[b], static_cast<std::int32_t>(counts.Wins));
        }
        expected += beats;
      }
    }
    EXPECT_EQ(g.EdgeTotal(), expected);
  }
}

// Graphs of 3000 dice and more count their edges pair by pair where the
// count without pairs does not hold (more-wins, a face sum): each sampled
// die has exactly the edges the rule gives it. The walk is stopped at once.
TEST(Query, LargeGraphsCountTheirEdgesByTheRule) {
  struct TCase {
    int faces, maxFace, faceSum;
    const char* rule;
  };
  const TCase cases[] = {{6, 9, 0, "more-wins"}, {9, 12, 50, "at-least:2/3"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.rule);
    TTestHost host;
    host.SetFields(c.faces, c.maxFace, 50, 3, "1,1,1");
    TDiceSearch search(host);
    host.OnYield = [&](std::int64_t) {
      if (search.Status().Phase() == TRunPhase::Walks && search.CanStop())
        search.RequestStop(TStopBy::Button);
    };
    search.EverySetOnce = true;
    search.CountOnly = true;
    search.Query = QueryOf(c.rule);
    search.Query.FaceSum = c.faceSum;
    search.Start(host.Fields);
    const TGraphList& g = search.Graph();
    ASSERT_GE(g.Count(), 3000);
    const TBeatRule rule = Rule(c.rule);
    std::vector<std::vector<int>> faces;
    for (std::int32_t i = 0; i < g.Count(); ++i) faces.push_back(DieFaces(g.Strings(i)));
    for (std::int32_t a = 0; a < g.Count(); a += 97) {
      std::vector<std::int32_t> expected, got;
      for (std::int32_t b = 0; b < g.Count(); ++b) {
        const TLinkCounts l = LinkCountsOf(faces[a], faces[b]);
        if (rule.Beats(l.Wins, l.Ties, l.Losses)) expected.push_back(b);
      }
      const TNode& node = g.Objects(a);
      for (std::int32_t e = 0; e < node.EdgeCount; ++e) {
        got.push_back(node.Edges[e].Target);
        EXPECT_EQ(node.Edges[e].Weight,
                  static_cast<std::int32_t>(LinkCountsOf(faces[a], faces[got.back()]).Wins));
      }
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, expected) << g.Strings(a);
    }
  }
}

// More wins than losses on four faces with values 1 to 4: one set of three
// (1,1,4,4 / 2,2,2,4 / 1,3,3,3) and one of four; no percent gives that.
TEST(Query, MoreWinsOnFourFacesToFour) {
  TRun run(4, 4, 50, 4, QueryOf("more-wins"));
  EXPECT_EQ(run.search.SetCounts(), (std::vector<std::int64_t>{0, 0, 0, 1, 1}));
  const TSolutions& list = run.search.Solutions();
  ASSERT_EQ(list.Count(), 2);
  std::set<std::string> three;
  for (std::int32_t i = 1; i <= list.DiceCount(0); ++i)
    three.insert(run.search.Graph().Strings(list.Die(0, i)));
  EXPECT_EQ(three, (std::set<std::string>{"1,1,4,4", "2,2,2,4", "1,3,3,3"}));
  // Exact rules show the exact share of each link.
  EXPECT_EQ(run.host.Lines[1].find("(P:"), std::string::npos);
  EXPECT_NE(run.host.Lines[1].find("/16)>"), std::string::npos) << run.host.Lines[1];
  EXPECT_EQ(run.search.StatusLines().back(),
            "Every set found once. Sets found: 3 dice 1, 4 dice 1");
}

// Over half of all pairs on six faces to 7: the published 9780 sets of
// three, the very sets of the percent rule at 52 %.
TEST(Query, OverHalfIsThePublishedCountAndThePercentAt52) {
  TRun exact(6, 7, 66, 3, QueryOf("over-half"));
  TRun percent(6, 7, 52, 3, TSetQuery{});
  EXPECT_EQ(exact.search.SetCounts(), (std::vector<std::int64_t>{0, 0, 0, 9780}));
  EXPECT_EQ(Cycles(exact.search.Solutions()), Cycles(percent.search.Solutions()));
  EXPECT_EQ(exact.search.StatusLines()[1], percent.search.StatusLines()[1]);  // the same pairs
}

// The strongest sets: four six-faced dice to 7 reach 2/3, in one set (the
// introduction's); three six-faced dice to 10 reach 7/12.
TEST(Query, StrongestSetsOfThePapers) {
  TSetQuery q = QueryOf("over-half");
  q.Strongest = true;
  TRun four(6, 7, 66, 4, q);
  ASSERT_EQ(four.search.BestWins().size(), 5u);
  EXPECT_EQ(four.search.BestWins()[4], 24);
  EXPECT_EQ(four.search.SetCounts()[4], 1);
  const TSolutions& list = four.search.Solutions();
  std::vector<std::string> lines;
  for (std::int64_t k = 0; k < list.Count(); ++k)
    if (list.DiceCount(k) == 4) lines.push_back(list.ChainLine(k));
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "1,1,5,5,5,5(2/3)>4,4,4,4,4,4(2/3)>3,3,3,3,7,7(2/3)>2,2,2,6,6,6(2/3)>1,1,5,5,5,5"}));
  EXPECT_EQ(four.search.SetCounts()[1] + four.search.SetCounts()[2], 0);

  TRun three(6, 10, 66, 3, q, true);
  EXPECT_EQ(three.search.BestWins()[3], 21);
  EXPECT_GT(three.search.SetCounts()[3], 0);
  TCountsReport report{three.search.SetCounts(), three.search.BestWins(), 36, "over-half"};
  EXPECT_EQ(CountsText(report),
            "3 dice: " + std::to_string(three.search.SetCounts()[3]) + " at 7/12\n");
  EXPECT_EQ(three.search.StatusLines().back(),
            "Strongest sets: 3 dice " + std::to_string(three.search.SetCounts()[3]) + " at 7/12");
}

// Proper dice: n faces, values 1 to n, face sum n(n+1)/2: the published
// 1, 2, 5, 12, 32, 94, 289, 910, 2934 dice for n = 2 to 10.
TEST(Query, ProperDiceAreThePublishedCount) {
  const int counts[] = {1, 2, 5, 12, 32, 94, 289, 910, 2934};
  for (int n = 2; n <= 10; ++n) {
    TSetQuery q = QueryOf("at-least:1/1");  // no die wins every pair: the dice are what counts here
    q.Proper = true;
    TRun run(n, n, 50, 3, q, true);
    EXPECT_EQ(run.search.StatusLines()[0],
              "Building nodes," + std::to_string(counts[n - 2]) + " Nodes built");
  }
  TSetQuery sum;
  sum.FaceSum = 20;
  TRun run(6, 7, 52, 3, sum, true);
  for (std::int32_t i = 0; i < run.search.Graph().Count(); ++i) {
    int total = 0;
    for (int v : DieFaces(run.search.Graph().Strings(i))) total += v;
    ASSERT_EQ(total, 20);
  }
}

// The introduction's die required on the defaults: its one set. Two dice
// required: the sets of the brute force that hold both, and no other.
TEST(Query, RequiredDiceAreInEverySet) {
  TSetQuery q;
  q.Required = {"1,1,5,5,5,5"};
  TRun intro(6, 7, 66, 5, q);
  EXPECT_EQ(intro.host.Lines, (std::vector<std::string>{"Solution set of 4 found: ", kDefaultSet}));

  TSetQuery two = QueryOf("over-half");
  two.Required = {"2,2,5", "4, 1, 4"};  // any order and blanks, as the start die
  TRun run(3, 6, 50, 4, two);
  const TGraphList& g = run.search.Graph();
  std::int32_t a = 0, b = 0;
  ASSERT_TRUE(g.Find("2,2,5", a));
  ASSERT_TRUE(g.Find("1,4,4", b));
  std::vector<TCycle> expected;
  for (const TCycle& c : BruteForceCycles(DiceBeats(g, two.Rule, 0.5), 4))
    if (std::count(c.begin(), c.end(), a) && std::count(c.begin(), c.end(), b))
      expected.push_back(c);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Sorted(Cycles(run.search.Solutions())), expected);
}

}  // namespace
