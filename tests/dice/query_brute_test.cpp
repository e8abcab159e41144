// The query search against brute force: random graphs for required dice and
// the strongest sets, every rule with every filter on small dice, the
// classic disjoint puzzle by assigning values, refusals and the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "CycleBruteForce.h"
#include "SetRecords.h"
#include "TDiceSearch.h"
#include "TQuerySearch.h"
#include "TTestHost.h"

namespace {

// Slot 0 of an answer's dice is a placeholder, so the copy starts at 1. Sorting makes the
// comparison independent of the order in which a search finds its sets, yet a set reported twice
// still stays twice and fails the test.
std::vector<TCycle> Cycles(const TSolutions& list) {
  std::vector<TCycle> out;
  for (std::int64_t k = 0; k < list.Count(); ++k) {
    const TAnswer a = list.Answer(k);
    out.emplace_back(a.Dice.begin() + 1, a.Dice.end());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Padding to four digits makes text order equal number order (7 gives 0007), so after Finalize has
// sorted the texts, node i still has index i. Numbers must stay below 10000: a fifth digit would
// wrap the unsigned subtraction.
std::string NodeText(int i) {
  std::string t = std::to_string(i);
  return std::string(4 - t.size(), '0') + t;
}

// Node texts such as 0007 are no dice, so nothing is done when a set is added; the test reads the
// sets from TSolutions after the walk.
class TRecordHost : public TTestHost {
 public:
  void SolutionAdded(const TSolutions&, std::int64_t) override {}
};

// For each size from 3, the largest weakest link and the cycles reaching it.
std::vector<TCycle> StrongestOf(const std::vector<TCycle>& cycles,
                                const std::function<int(int, int)>& weight, int maxSet,
                                std::vector<std::int32_t>& best) {
  // The index is the set size. Sizes without a cycle keep -1, as do 0 to 2, and the tests compare
  // this whole vector with BestWins.
  best.assign(maxSet + 1, -1);
  // The closing link from the last die back to the first starts the minimum and the loop adds the
  // inner links. With links of 4 and 3 and a closing link of 2, the cycle rates 2.
  auto weakest = [&](const TCycle& c) {
    int w = weight(c.back(), c.front());
    for (std::size_t i = 0; i + 1 < c.size(); ++i) w = std::min(w, weight(c[i], c[i + 1]));
    return w;
  };
  // A first pass must settle the best of each size before the second can choose, because a later
  // cycle may still raise it. All cycles that tie for the best are kept.
  for (const TCycle& c : cycles)
    if (c.size() >= 3) best[c.size()] = std::max(best[c.size()], weakest(c));
  std::vector<TCycle> out;
  for (const TCycle& c : cycles)
    if (c.size() >= 3 && weakest(c) == best[c.size()]) out.push_back(c);
  return out;
}

// Random graphs with random weights: required nodes and the strongest sets,
// alone and together, in both layouts.
TEST(QueryBrute, RandomGraphsRequiredAndStrongest) {
  struct TCase {
    int nodes;
    double density;
    int maxSet;
  };
  // The graphs of 70 and 90 nodes need more than one 64-bit word for a bit per node, so the bit
  // rows are tested across a word boundary.
  const TCase cases[] = {{8, 0.5, 4}, {12, 0.35, 5}, {30, 0.15, 4}, {90, 0.05, 5}, {70, 0.2, 3}};
  // The fixed seed makes a failure repeatable. All cases draw from this one generator, so adding
  // or moving a case changes the graphs of those after it.
  std::mt19937 rng(1407);
  for (const TCase& c : cases)
    for (int round = 0; round < 4; ++round) {
      std::bernoulli_distribution edge(c.density), self(0.2);
      // With only four different weights, ties for the weakest link are common, so the strongest
      // sets of a size are often several.
      std::uniform_int_distribution<int> weight(1, 4);
      // The brute force works on these tables and not on the graph, so a wrongly stored edge shows
      // up as a difference.
      TBeats beats(c.nodes, std::vector<std::uint8_t>(c.nodes, 0));
      std::vector<std::vector<int>> weights(c.nodes, std::vector<int>(c.nodes, 0));
      TGraphList g;
      for (int i = 0; i < c.nodes; ++i) g.AddNode(NodeText(i));
      g.Finalize();
      // Each ordered pair is drawn separately: two nodes may beat each other and form a set of
      // two, and a self-edge forms a set of one.
      for (int a = 0; a < c.nodes; ++a)
        for (int b = 0; b < c.nodes; ++b)
          if (a == b ? self(rng) : edge(rng)) {
            beats[a][b] = 1;
            weights[a][b] = weight(rng);
            g.AddEdge(NodeText(a), NodeText(b), weights[a][b]);
          }
      const std::vector<TCycle> all = BruteForceCycles(beats, c.maxSet);
      std::uniform_int_distribution<int> node(0, c.nodes - 1);
      // Odd rounds require one node and even rounds two. The two draws may give the same node,
      // which then asks for no more than a single one does.
      const std::vector<std::int32_t> required =
          round % 2 ? std::vector<std::int32_t>{node(rng)}
                    : std::vector<std::int32_t>{node(rng), node(rng)};
      for (int mode = 0; mode < 3; ++mode) {  // required, strongest, both
        std::vector<TCycle> expected;
        for (const TCycle& cycle : all) {
          bool holds = true;
          for (std::int32_t r : required)
            holds = holds && std::count(cycle.begin(), cycle.end(), r);
          if (mode == 1 || holds) expected.push_back(cycle);
        }
        std::vector<std::int32_t> best;
        // The required nodes have already filtered the list here, so in mode 2 the best is taken
        // among the sets that hold them. Choosing the strongest first and filtering afterwards
        // could leave nothing.
        if (mode > 0)
          expected = StrongestOf(
              expected, [&](int a, int b) { return weights[a][b]; }, c.maxSet, best);
        std::sort(expected.begin(), expected.end());
        for (auto layout :
             {TEverySetSearch::TLayout::BitRows, TEverySetSearch::TLayout::EdgeLists}) {
          SCOPED_TRACE(std::to_string(c.nodes) + " nodes, mode " + std::to_string(mode));
          TRecordHost host;
          TRunState state(host);
          state.Append("Searching for solutions");
          TSolutions solutions;
          TSearchParams params;
          params.MaxSetSize = c.maxSet;
          TSetQuery query;
          query.Strongest = mode > 0;
          TQuerySearch search(g, state, solutions, params, query);
          // The nodes are given by index, bypassing the die texts of the query. Mode 1 leaves the
          // list empty, matching the expected list, which ignores them in that mode.
          if (mode != 1) search.RequiredNodes = required;
          search.Layout = layout;
          search.Walk();
          EXPECT_EQ(Cycles(solutions), expected);
          if (mode > 0) {
            EXPECT_EQ(search.BestWins(), best);
          }
        }
      }
    }
}

// The mask has one bit per value, bit v for value v, so a value repeated on one die is no clash.
// Each die is tested against the dice before it and only then added, or it would clash with
// itself.
bool Disjoint(const TGraphList& g, const TCycle& c) {
  std::uint32_t shown = 0;
  for (std::int32_t d : c) {
    if (shown & ValueMask(g.Strings(d))) return false;
    shown |= ValueMask(g.Strings(d));
  }
  return true;
}

// The expected mask has bits 1 to maxFace set and bit 0 clear: for maxFace 5 it is 64 - 2 = 62,
// binary 111110.
bool UsesAll(const TGraphList& g, const TCycle& c, int maxFace) {
  std::uint32_t shown = 0;
  for (std::int32_t d : c) shown |= ValueMask(g.Strings(d));
  return shown == ((std::uint32_t{1} << (maxFace + 1)) - 2);
}

// The dice of f faces with values 1..m whose faces add up to sum (0: any).
int DiceWithSum(int f, int m, int sum, int low = 1) {
  // A die counts only when its faces use up the sum exactly, so a sum out of reach, a negative one
  // included, gives 0.
  if (f == 0) return sum == 0 ? 1 : 0;
  int n = 0;
  // Passing v on as the next lowest value keeps the faces in ascending order, so each die is
  // counted once. Two faces up to 3 with sum 4 give 1,3 and 2,2, but not 3,1.
  for (int v = low; v <= m; ++v) n += DiceWithSum(f - 1, m, sum - v, v);
  return n;
}

// Every rule with every filter on small dice: the sets the search lists are
// the brute-force cycles of the rule that pass the filter.
TEST(QueryBrute, DiceRulesAndFiltersMatchBruteForce) {
  struct TCase {
    int faces, maxFace, minProb, maxSet;
    const char* rule;
    bool disjoint, useAll, strongest;
    int faceSum;
    const char* required;
  };
  // A faceSum of 0 and an empty required text switch these filters off. In the expected sets
  // minProb counts only under min-prob; the other rules carry their own condition.
  const TCase cases[] = {
      {3, 5, 50, 4, "more-wins", false, false, false, 0, ""},
      {3, 5, 45, 4, "min-prob", true, false, false, 0, ""},
      {2, 6, 50, 3, "over-half", true, true, false, 0, ""},
      {3, 6, 50, 3, "more-wins", false, true, false, 0, ""},
      {3, 6, 50, 4, "at-least:5/9", false, false, true, 0, ""},
      {4, 4, 50, 4, "more-wins", false, false, true, 0, ""},
      {3, 6, 50, 4, "over-half", false, false, false, 11, "2,4,5"},
      {4, 5, 50, 4, "more-wins", false, false, true, 12, ""},
      {2, 8, 50, 4, "more-wins", true, true, true, 0, ""},
      {3, 6, 40, 3, "min-prob", true, false, true, 0, "1,1,6"},
      {4, 4, 50, 3, "at-least:0", false, false, false, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " on " + std::to_string(c.faces) + " faces to " +
                 std::to_string(c.maxFace) + (c.disjoint ? " disjoint" : "") +
                 (c.useAll ? " use-all" : "") + (c.strongest ? " strongest" : ""));
    TSetQuery q;
    std::string error;
    // The min-prob rule is built by hand because its threshold comes from the host's percentage
    // field and not from the rule's text.
    q.Rule = std::string(c.rule) == "min-prob" ? TBeatRule{TBeatRuleKind::MinProb, 0.0, {}}
                                               : ParseBeatRule(c.rule, error).value();
    q.Disjoint = c.disjoint;
    q.UseAll = c.useAll;
    q.Strongest = c.strongest;
    q.FaceSum = c.faceSum;
    if (*c.required) q.Required = {c.required};
    TTestHost host;
    host.SetFields(c.faces, c.maxFace, c.minProb, c.maxSet, "1,1,1");
    TDiceSearch search(host);
    search.ReadParams(host.Fields);
    search.EverySetOnce = true;
    search.Query = q;
    ClickSolve(search, host);
    const TGraphList& g = search.Graph();
    // With a face sum, only the dice of that sum may be nodes. Without one, -1000 cannot be
    // reached and adds 0, and the lambda adds up every possible sum: 3 faces up to 5 have sums 3
    // to 15 and 35 dice.
    ASSERT_EQ(g.Count(), DiceWithSum(c.faces, c.maxFace, c.faceSum ? c.faceSum : -1000) +
                             (c.faceSum ? 0 : [&] {
                               int all = 0;
                               for (int s = c.faces; s <= c.faces * c.maxFace; ++s)
                                 all += DiceWithSum(c.faces, c.maxFace, s);
                               return all;
                             }()));

    const int n = g.Count();
    TBeats beats(n, std::vector<std::uint8_t>(n, 0));
    // The table comes from the dice's faces and not from the graph's edges, so the run's pair
    // building is checked along with its search. The diagonal is included, as a die may beat
    // itself.
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        const TLinkCounts l = LinkCountsOf(DieFaces(g.Strings(a)), DieFaces(g.Strings(b)));
        // Under min-prob the share goes through the same single-precision comparison as elsewhere,
        // which decides exact ties; a plain division in double could judge them differently.
        beats[a][b] = q.Rule.Kind == TBeatRuleKind::MinProb
                          ? Beats(WinProbOfCount(static_cast<int>(l.Wins), c.faces * c.faces),
                                  c.minProb / 100.0)
                          : q.Rule.Beats(l.Wins, l.Ties, l.Losses);
      }
    // -1 stands for no required die. The assertion matters because a failed Find leaves the
    // insertion position in req, which would name another die.
    std::int32_t req = -1;
    if (*c.required) {
      ASSERT_TRUE(g.Find(c.required, req));
    }
    std::vector<TCycle> expected;
    for (const TCycle& cycle : BruteForceCycles(beats, c.maxSet))
      if ((!c.disjoint || Disjoint(g, cycle)) && (!c.useAll || UsesAll(g, cycle, c.maxFace)) &&
          (req < 0 || std::count(cycle.begin(), cycle.end(), req)))
        expected.push_back(cycle);
    std::vector<std::int32_t> best;
    if (c.strongest)
      expected = StrongestOf(
          expected,
          [&](int a, int b) {
            // Strength is the number of wins under every rule, not the lead over the losses. All
            // pairs have the same total, faces squared, so wins rank the links as their
            // probabilities do.
            return static_cast<int>(
                LinkCountsOf(DieFaces(g.Strings(a)), DieFaces(g.Strings(b))).Wins);
          },
          c.maxSet, best);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Cycles(search.Solutions()), expected);
    if (c.strongest) {
      EXPECT_EQ(search.BestWins(), best);
    }
    std::vector<std::int64_t> counts(c.maxSet + 1, 0);
    for (const TCycle& cycle : expected) ++counts[cycle.size()];
    EXPECT_EQ(search.SetCounts(), counts);
  }
}

// Writing 1 to 3n on three n-faced dice so that they beat each other in a
// circle: the disjoint sets that use every value, against every assignment
// of the values to three labelled dice (each circle comes out three times).
TEST(QueryBrute, ClassicPuzzleByAssigningValues) {
  for (int n = 2; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const int m = 3 * n;
    std::set<std::multiset<std::string>> expected;
    long long labelled = 0;
    std::vector<int> label(m, 0);
    long long total = 1;
    for (int i = 0; i < m; ++i) total *= 3;
    // The code is read as base-3 digits, and the digit for value v names the die that gets it. For
    // n = 3 there are 3^9 = 19683 codes. Values are dealt in ascending order, so each die's faces
    // are already sorted.
    for (long long code = 0; code < total; ++code) {
      long long rest = code;
      std::vector<int> faces[3];
      for (int v = 1; v <= m; ++v, rest /= 3) faces[rest % 3].push_back(v);
      // Two sizes are enough to check: of 3n values, n are then left for the third die.
      if (faces[0].size() != static_cast<std::size_t>(n) ||
          faces[1].size() != static_cast<std::size_t>(n))
        continue;
      auto beats = [&](int a, int b) {
        const TLinkCounts l = LinkCountsOf(faces[a], faces[b]);
        return l.Wins > l.Losses;
      };
      // Only the circle 0, 1, 2 is tested. The three rotations of its labels pass as well, while
      // the reverse cannot, since two dice cannot each win more often than they lose against the
      // other.
      if (!beats(0, 1) || !beats(1, 2) || !beats(2, 0)) continue;
      ++labelled;
      std::multiset<std::string> set;
      for (auto& f : faces) {
        // DieText reads its values from index 1, hence the leading 0. The multiset then forgets
        // the labels, so the three rotations become one entry.
        std::vector<std::int32_t> values = {0};
        values.insert(values.end(), f.begin(), f.end());
        set.insert(DieText(values.data(), n));
      }
      expected.insert(set);
    }
    // Without this, two empty results would agree and prove nothing. One solution is 2,4,9 over
    // 1,6,8 over 3,5,7 over 2,4,9, each link with 5 wins of 9.
    if (n == 3) {
      ASSERT_GT(labelled, 0);  // two faces each cannot do it
    }
    TSetQuery q;
    std::string error;
    q.Rule = ParseBeatRule("more-wins", error).value();
    // Three dice of n faces have exactly 3n places for the 3n values, so these two filters leave
    // only sets of three that use each value once.
    q.Disjoint = q.UseAll = true;
    TTestHost host;
    host.SetFields(n, m, 50, 3, "1,1");
    TDiceSearch search(host);
    search.ReadParams(host.Fields);
    search.EverySetOnce = true;
    search.Query = q;
    ClickSolve(search, host);
    // The count catches a set reported twice, which the comparison of std::set contents below
    // would hide.
    EXPECT_EQ(search.SetCounts()[3], labelled / 3);
    std::set<std::multiset<std::string>> found;
    const TSolutions& list = search.Solutions();
    for (std::int64_t k = 0; k < list.Count(); ++k) {
      std::multiset<std::string> set;
      for (std::int32_t i = 1; i <= list.DiceCount(k); ++i)
        set.insert(search.Graph().Strings(list.Die(k, i)));
      found.insert(set);
    }
    EXPECT_EQ(found, expected);
  }
}

// Impossible requests are refused with a reason, and a run asked one starts nothing.
TEST(QueryBrute, ImpossibleQueriesAreRefused) {
  struct TCase {
    int faces, maxFace, maxSet;
    int faceSum;
    bool proper, disjoint, useAll;
    std::vector<std::string> required;
    const char* says;  // nullptr: accepted
  };
  // Some limits follow from the numbers: a proper die with 3 faces up to 6 would need the sum 3 *
  // 7 / 2 = 10.5, and five dice of 2 faces show at most 10 of 12 values, while six can show all.
  const TCase cases[] = {
      {6, 7, 5, 0, true, false, false, {}, nullptr},
      {3, 6, 5, 0, true, false, false, {}, "10.5"},
      {6, 7, 5, 43, false, false, false, {}, "6 to 42"},
      {6, 7, 5, 5, false, false, false, {}, "face sum 5"},
      {6, 7, 5, 21, true, false, false, {}, "not both"},
      {6, 7, 5, 0, false, false, false, {"1,1,5,5,5"}, "6 faces"},
      {6, 7, 5, 0, false, false, false, {"1,1,5,5,5,8"}, "1 to 7"},
      {6, 7, 5, 0, false, false, false, {"1,1,5,5,5,x"}, "1 to 7"},
      {6, 7, 5, 20, false, false, false, {"1,1,5,5,5,5"}, "adds up to 22"},
      {6, 7, 5, 0, false, true, false, {"1,1,5,5,5,5", "2,2,2,6,6,6"}, nullptr},
      {6, 7, 5, 0, false, true, false, {"1,1,5,5,5,5", "4,4,4,4,5,5"}, "share a value"},
      {2, 12, 5, 0, false, false, true, {}, "cannot show all 12"},
      {2, 12, 6, 0, false, false, true, {}, nullptr},
      {6,
       7,
       3,
       0,
       false,
       false,
       false,
       {"1,1,1,1,1,1", "1,1,1,1,1,2", "1,1,1,1,1,3", "1,1,1,1,1,4"},
       "do not fit"},
  };
  for (const TCase& c : cases) {
    TSetQuery q;
    q.FaceSum = c.faceSum;
    q.Proper = c.proper;
    q.Disjoint = c.disjoint;
    q.UseAll = c.useAll;
    q.Required = c.required;
    TSearchParams p;
    p.FaceCount = c.faces;
    p.MaxFace = c.maxFace;
    p.MaxSetSize = c.maxSet;
    // An empty text means accepted. For refusals only a telling fragment is looked for, so the
    // rest of the wording may change.
    const std::string error = q.Check(p);
    if (c.says == nullptr)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.says), std::string::npos) << c.says << " in: " << error;
  }
  TTestHost host;
  TDiceSearch search(host);
  search.ReadParams(host.Fields);
  search.EverySetOnce = true;
  // Six faces up to 7 add up to 42 at most. The single status line expected below shows that the
  // run ended before building any nodes.
  search.Query.FaceSum = 50;
  ClickSolve(search, host);
  ASSERT_EQ(search.StatusLines().size(), 1u);
  EXPECT_EQ(search.StatusLines()[0].rfind("Search not started: no die has face sum 50", 0), 0u);
  EXPECT_EQ(std::string(search.Caption()), "Solve");
  EXPECT_TRUE(host.Lines.empty());
}

// The records parse as JSON, with the link counts of the faces; CSV has a
// row per set; the counts object holds the run's counts.
TEST(QueryBrute, RecordsParseAndHoldTheCounts) {
  TSetQuery q;
  std::string error;
  q.Rule = ParseBeatRule("more-wins", error).value();
  TTestHost host;
  host.SetFields(4, 4, 50, 4, "1,1,1,1");
  TDiceSearch search(host);
  search.ReadParams(host.Fields);
  search.EverySetOnce = true;
  search.Query = q;
  ClickSolve(search, host);
  const TSolutions& list = search.Solutions();
  ASSERT_EQ(list.Count(), 2);
  for (std::int64_t k = 0; k < list.Count(); ++k) {
    const auto j = nlohmann::json::parse(SetInFormat(list, k, TResultFormat::Json));
    ASSERT_EQ(j["dice"].size(), static_cast<std::size_t>(list.DiceCount(k)));
    ASSERT_EQ(j["links"].size(), j["dice"].size());
    // Link i leads from die i to the next one, and the modulo closes the circle from the last die
    // to the first.
    for (std::size_t i = 0; i < j["dice"].size(); ++i) {
      const auto& link = j["links"][i];
      const TLinkCounts l =
          LinkCountsOf(DieFaces(j["dice"][i].get<std::string>()),
                       DieFaces(j["dice"][(i + 1) % j["dice"].size()].get<std::string>()));
      EXPECT_EQ(link["wins"].get<std::uint64_t>(), l.Wins);
      EXPECT_EQ(link["ties"].get<std::uint64_t>(), l.Ties);
      EXPECT_EQ(link["losses"].get<std::uint64_t>(), l.Losses);
      EXPECT_EQ(link["total"].get<std::uint64_t>(), 16u);
      EXPECT_GT(l.Wins, l.Losses);
    }
  }
  const std::string row = SetInFormat(list, 0, TResultFormat::Csv);
  EXPECT_EQ(row.substr(0, 3), "3,\"");
  // Each of the three dice has four faces and so three commas of its own; the other five separate
  // the columns.
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 5 + 3 * 3);  // the dice's own commas quoted
  const auto counts = nlohmann::json::parse(CountsJson({search.SetCounts(), {}, 16, "more-wins"}));
  EXPECT_EQ(counts["rule"], "more-wins");
  // The list starts at sets of one die, so size k stands at k - 1, whereas SetCounts has an unused
  // slot 0.
  ASSERT_EQ(counts["counts"].size(), 4u);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(counts["counts"][k - 1]["dice"], k);
    EXPECT_EQ(counts["counts"][k - 1]["sets"], search.SetCounts()[k]);
  }
  EXPECT_EQ(CountsCsv({search.SetCounts(), {}, 16, "more-wins"}),
            "dice,sets\n1,0\n2,0\n3,1\n4,1\n");
  // Any text survives as a JSON string.
  const TSetRecord odd{{"a\"b\\c\n\x01", "1,2"}, {{1, 2, 3, 6}, {0, 0, 6, 6}}};
  // The quote, backslash, newline and control character all need escaping; left raw, they would
  // make the parser throw or change the text.
  const auto parsed = nlohmann::json::parse(SetJson(odd));
  EXPECT_EQ(parsed["dice"][0].get<std::string>(), odd.Dice[0]);
  EXPECT_EQ(parsed["links"][1]["losses"], 6);
  // The strongest list starts at size 3. Its 21 wins of 36 reduce by 3 to 7/12, and size 4, with
  // -1 for no set, must carry no share.
  const auto strongest =
      nlohmann::json::parse(CountsJson({{0, 0, 0, 2, 0}, {-1, -1, -1, 21, -1}, 36, "over-half"}));
  EXPECT_EQ(strongest["strongest"][0]["share"], "7/12");
  EXPECT_FALSE(strongest["strongest"][1].contains("share"));
}

}  // namespace
