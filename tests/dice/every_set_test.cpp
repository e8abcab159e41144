// "Every set once": each closed chain once, from its smallest die, checked
// against a brute-force enumeration, the published count and the run's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "CycleBruteForce.h"
#include "TDiceSearch.h"
#include "TEverySetSearch.h"
#include "TTestHost.h"

namespace {

const char* const kStop = "Search stopped by user";
const char* const kDefaultSet =
    "1,1,5,5,5,5(P:0.67)>4,4,4,4,4,4(P:0.67)>3,3,3,3,7,7(P:0.67)>2,2,2,6,6,6(P:0.67)>1,1,5,5,5,5";

std::vector<TCycle> Cycles(const TSolutions& list) {
  std::vector<TCycle> out;
  for (std::int64_t k = 0; k < list.Count(); ++k) {
    const TAnswer a = list.Answer(k);
    out.emplace_back(a.Dice.begin() + 1, a.Dice.end());
  }
  return out;
}

// A random graph with `n` nodes, each ordered pair an edge with probability
// `density` (self-edges with `selfDensity`), added in a shuffled order.
TBeats RandomBeats(std::mt19937& rng, int n, double density, double selfDensity) {
  std::bernoulli_distribution edge(density), self(selfDensity);
  TBeats beats(n, std::vector<std::uint8_t>(n, 0));
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) beats[a][b] = (a == b) ? self(rng) : edge(rng);
  return beats;
}

std::string NodeText(int i) {
  std::string t = std::to_string(i);
  return std::string(4 - t.size(), '0') + t;
}

TGraphList GraphOf(const TBeats& beats, std::mt19937& rng) {
  TGraphList g;
  const auto n = static_cast<int>(beats.size());
  for (int i = n - 1; i >= 0; --i) g.AddNode(NodeText(i));
  g.Finalize();
  std::vector<std::pair<int, int>> edges;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      if (beats[a][b]) edges.emplace_back(a, b);
  std::shuffle(edges.begin(), edges.end(), rng);
  for (auto [a, b] : edges) g.AddEdge(NodeText(a), NodeText(b), 1);
  return g;
}

// A host that keeps the records only: node texts of random graphs are no dice.
class TRecordHost : public TTestHost {
 public:
  void SolutionAdded(const TSolutions&, std::int64_t) override { ++Added; }
  long long Added = 0;
};

struct TGraphCase {
  int nodes;
  double density, selfDensity;
  int maxSet;
};

// Any cycle missed, reported twice, from a die that is not its smallest or
// out of order, in either layout and across 64-bit word boundaries.
TEST(EverySet, RandomGraphsMatchBruteForce) {
  const TGraphCase cases[] = {
      {1, 0.0, 1.0, 3},    {2, 1.0, 0.0, 3},    {9, 0.5, 0.3, 1},   {9, 0.5, 0.3, 2},
      {10, 0.35, 0.2, 4},  {12, 0.6, 0.0, 6},   {12, 0.9, 0.5, 5},  {14, 0.15, 0.1, 8},
      {70, 0.06, 0.05, 5}, {130, 0.03, 0.0, 6}, {100, 0.3, 0.0, 3}, {200, 0.012, 0.02, 7},
  };
  std::mt19937 rng(20240607);
  for (const TGraphCase& c : cases) {
    for (int round = 0; round < 3; ++round) {
      const TBeats beats = RandomBeats(rng, c.nodes, c.density, c.selfDensity);
      const TGraphList graph = GraphOf(beats, rng);
      const std::vector<TCycle> expected = BruteForceCycles(beats, c.maxSet);
      for (auto layout : {TEverySetSearch::TLayout::Automatic, TEverySetSearch::TLayout::BitRows,
                          TEverySetSearch::TLayout::EdgeLists}) {
        SCOPED_TRACE(std::to_string(c.nodes) + " nodes, density " + std::to_string(c.density) +
                     ", sets of " + std::to_string(c.maxSet) + ", layout " +
                     std::to_string(static_cast<int>(layout)));
        TRecordHost host;
        TRunState state(host);
        state.Append("Searching for solutions");
        TSolutions solutions;
        TSearchParams params;
        params.MaxSetSize = c.maxSet;
        TEverySetSearch every(graph, state, solutions, params);
        every.Layout = layout;
        every.Walk();
        EXPECT_EQ(Cycles(solutions), expected);  // the same cycles in the same order
        EXPECT_EQ(host.Added, solutions.Count());
        std::vector<std::int64_t> counts(c.maxSet + 1, 0);
        for (const TCycle& cycle : expected) ++counts[cycle.size()];
        EXPECT_EQ(every.Counts(), counts);
        EXPECT_EQ(state.Lines().back(),
                  std::string(TEverySetSearch::kDoneLine) + TEverySetSearch::CountsText(counts));
      }
    }
  }
}

struct TDiceCase {
  int faces, maxFace, minProb, maxSet;
};

// A whole run on dice: the lines are those of the brute-force cycles under
// the beating rule itself, and every set the start-die walk reports is among them.
TEST(EverySet, DiceRunsMatchBruteForceAndContainTheWalksSets) {
  const TDiceCase cases[] = {
      {3, 6, 55, 5},   // the three-face example of the walk, one die more
      {2, 10, 50, 3},  // two-digit faces: node order differs from the generator's
      {4, 4, 37, 3},   // a die that beats itself, and sets of two
      {3, 5, 48, 4},
  };
  for (const TDiceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.faces) + " faces up to " + std::to_string(c.maxFace) + " at " +
                 std::to_string(c.minProb) + "%");
    TTestHost host;
    host.SetFields(c.faces, c.maxFace, c.minProb, c.maxSet, "1,2,3");
    TDiceSearch search(host);
    search.ReadParams(host.Fields);
    search.EverySetOnce = true;
    ClickSolve(search, host);

    const TGraphList& graph = search.Graph();
    const int n = graph.Count();
    const double minProb = c.minProb / 100.0;
    TBeats beats(n, std::vector<std::uint8_t>(n, 0));
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b)
        beats[a][b] =
            Beats(WinProb(graph.Strings(a), graph.Strings(b), c.faces * c.faces), minProb);
    const std::vector<TCycle> expected = BruteForceCycles(beats, c.maxSet);
    ASSERT_FALSE(expected.empty());
    TSolutions lines;
    lines.Bind(&graph, c.faces * c.faces, ".");
    for (const TCycle& cycle : expected) {
      TCycle chain = {0};
      chain.insert(chain.end(), cycle.begin(), cycle.end());
      lines.Add(chain.data(), static_cast<std::int32_t>(cycle.size()));
    }
    ASSERT_EQ(host.Lines.size(), static_cast<std::size_t>(lines.LineCount()));
    for (std::int64_t i = 0; i < lines.LineCount(); ++i) EXPECT_EQ(host.Lines[i], lines.Line(i));

    TTestHost walkHost;
    walkHost.SetFields(c.faces, c.maxFace, c.minProb, c.maxSet, "1,1,1");
    TDiceSearch walk(walkHost);
    walk.ReadParams(walkHost.Fields);
    ClickSolve(walk, walkHost);
    const std::set<TCycle> every(expected.begin(), expected.end());
    for (TCycle cycle : Cycles(walk.Solutions())) {
      std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
      EXPECT_TRUE(every.count(cycle)) << "a set of the walk is missing";
    }
  }
}

class EverySetRun : public ::testing::Test {
 protected:
  EverySetRun() : search(host) {
    search.ReadParams(host.Fields);
    search.EverySetOnce = true;
  }
  TTestHost host;
  TDiceSearch search;
};

// The published count: six faces, values 1..7, at least 19 of 36: 9780
// three-dice cycles; counting keeps no records and writes no lines.
TEST_F(EverySetRun, PublishedCountOfThreeDiceCycles) {
  host.SetFields(6, 7, 52, 3, "1,1,5,5,5,5");
  search.CountOnly = true;
  ClickSolve(search, host);
  EXPECT_EQ(search.SetCounts(), (std::vector<std::int64_t>{0, 0, 0, 9780}));
  EXPECT_EQ(search.Solutions().Count(), 0);
  EXPECT_TRUE(host.Lines.empty());
  EXPECT_EQ(search.StatusLines().back(), "Every set found once. Sets found: 3 dice 9780");
}

// The defaults hold one set, the introduction's, whatever the start die and
// although its smallest die comes before 1,1,5,5,5,5's cut-off rules.
TEST_F(EverySetRun, DefaultsHoldTheIntroductionsSetOnly) {
  host.Fields.StartDie = "2,2,2,2,2,2";
  std::vector<std::string> walkStatus;
  host.OnYield = [&](long long) {
    if (walkStatus.empty() && search.StatusLines().back().rfind("Checking from ", 0) == 0)
      walkStatus = search.StatusLines();
  };
  ClickSolve(search, host);
  EXPECT_EQ(host.Lines, (std::vector<std::string>{"Solution set of 4 found: ", kDefaultSet}));
  ASSERT_EQ(walkStatus.size(), 3u);
  EXPECT_EQ(walkStatus[1], "For each die, find those which it beats , 155142 pairs built");
  EXPECT_EQ(
      search.StatusLines(),
      (std::vector<std::string>{"Building nodes,924 Nodes built",
                                "For each die, find those which it beats , 155142 pairs built",
                                "Every set found once. Sets found: 4 dice 1"}));
  EXPECT_EQ(host.Fields.StartDie,
            "2,2,2,2,2,2");  // the start-die field is neither read nor written
  EXPECT_EQ(std::string(search.Caption()), "Solve");
  EXPECT_FALSE(host.Busy);
}

// A minimum of 0: every die beats every die, itself included, so with n dice
// there are C(n, k) * (k - 1)! sets of k.
TEST_F(EverySetRun, MinimumZeroCountsEveryCyclicOrder) {
  host.SetFields(2, 3, 0, 4, "1,1");  // 6 dice
  ClickSolve(search, host);
  EXPECT_EQ(search.SetCounts(), (std::vector<std::int64_t>{0, 6, 15, 20 * 2, 15 * 6}));
  EXPECT_EQ(host.Lines[0], "Solution set of 1 found: ");
  EXPECT_EQ(host.Lines[1], "1,1(P:0.00)>1,1");
  EXPECT_EQ(host.Lines[3], "1,1(P:0.00)>1,2(P:0.50)>1,1");
  EXPECT_EQ(search.StatusLines().back(),
            "Every set found once. Sets found: 1 die 6, 2 dice 15, 3 dice 40, 4 dice 90");
}

struct TStopCase {
  const char* name;
  bool button;                      // the Stop button, else a click into the solutions box
  bool inWalk;                      // at the 50th set, else in phase 2
  std::vector<std::string> status;  // "*" stands for a "Checking from" line
};

// A stop ends the walk at once, leaves whole solutions and the status lines
// of the start-die walk; the counts stay as far as they got.
TEST_F(EverySetRun, StopsEndTheWalkAtOnce) {
  const std::string nodes = "Building nodes,924 Nodes built";
  const std::string pairs = "For each die, find those which it beats ";
  const TStopCase cases[] = {
      {"button in the walk", true, true, {nodes, pairs + ", 293541 pairs built", "*", kStop}},
      {"click in the walk", false, true, {nodes, pairs + ", 293541 pairs built", "*"}},
      {"button in phase 2", true, false, {nodes, pairs, kStop, kStop}},
  };
  for (const TStopCase& c : cases) {
    SCOPED_TRACE(c.name);
    host.SetFields(6, 7, 52, 4, "1,1,5,5,5,5");
    std::size_t linesAtStop = 0;
    host.Yields = 0;
    host.OnYield = [&](long long n) {
      const bool now = c.inWalk ? (linesAtStop == 0 && host.Lines.size() == 100) : n == 10;
      if (!now) return;
      linesAtStop = host.Lines.size();
      if (c.button)
        ClickSolve(search, host);
      else
        search.RequestStop(TStopBy::SolutionClick);
    };
    ClickSolve(search, host);
    host.OnYield = nullptr;
    ASSERT_EQ(search.StatusLines().size(), c.status.size());
    for (std::size_t i = 0; i < c.status.size(); ++i)
      if (c.status[i] == "*")
        EXPECT_EQ(search.StatusLines()[i].rfind("Checking from ", 0), 0u);
      else
        EXPECT_EQ(search.StatusLines()[i], c.status[i]);
    EXPECT_EQ(host.Lines.size(), linesAtStop);
    if (c.inWalk) {
      EXPECT_EQ(search.Solutions().Count(), 50);
      EXPECT_EQ(search.SetCounts()[3] + search.SetCounts()[4], 50);
    }
    EXPECT_EQ(std::string(search.Caption()), "Solve");
    EXPECT_EQ(search.Tag(), 0);
  }
}

}  // namespace
