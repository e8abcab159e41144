// The search run: its figures, status lines, stops and the walk's rules.
#include <gtest/gtest.h>

#include <chrono>

#include "TDiceSearch.h"
#include "TTestHost.h"

namespace {

const char* const kCutOff1 = "All sets containing a '1' have been found";
const char* const kCutOff2 =
    "Remaining sets can be found faster by reducing the max number on a die and finding sets "
    "containing a '1'";
const char* const kStop = "Search stopped by user";
const char* const kDefaultSet =
    "1,1,5,5,5,5(P:0.67)>4,4,4,4,4,4(P:0.67)>3,3,3,3,7,7(P:0.67)>2,2,2,6,6,6(P:0.67)>1,1,5,5,5,5";

class SearchRun : public ::testing::Test {
 protected:
  SearchRun() : search(host) { search.ReadParams(host.Fields); }

  // Status lines as they stood at the first yield of the walk phase.
  void CaptureFirstWalkStatus() {
    host.OnYield = [this](long long) {
      if (walkStatus.empty() && !search.StatusLines().empty() &&
          search.StatusLines().back().rfind("Checking from ", 0) == 0)
        walkStatus = search.StatusLines();
    };
  }

  TTestHost host;
  TDiceSearch search;
  std::vector<std::string> walkStatus;
};

// The introduction's puzzle: the figures, the one set and the end state.
TEST_F(SearchRun, DefaultsSolveThePuzzle) {
  CaptureFirstWalkStatus();
  const long long editWritesBefore = host.StartDieWrites;
  ClickSolve(search, host);
  EXPECT_EQ(walkStatus, (std::vector<std::string>{
                            "Building nodes,924 Nodes built",
                            "For each die, find those which it beats , 155142 pairs built",
                            "Checking from 1,1,5,5,5,5"}));
  // One write per walked start die, and one for the die that ends the walks.
  EXPECT_EQ(host.StartDieWrites - editWritesBefore, 267 + 1);
  EXPECT_EQ(host.Lines, (std::vector<std::string>{"Solution set of 4 found: ", kDefaultSet}));
  ASSERT_EQ(search.Solutions().Count(), 1);
  const TAnswer a = search.Solutions().Answer(0);
  const char* dice[] = {"1,1,5,5,5,5", "4,4,4,4,4,4", "3,3,3,3,7,7", "2,2,2,6,6,6"};
  ASSERT_EQ(a.DiceCount, 4);
  ASSERT_EQ(a.Dice.size(), 5u);
  EXPECT_EQ(a.Dice[0], 0);
  for (int i = 0; i < 4; ++i) {
    std::int32_t index = -1;
    ASSERT_TRUE(search.Graph().Find(dice[i], index));
    EXPECT_EQ(a.Dice[i + 1], index);
  }
  EXPECT_EQ(search.Solutions().ChainLine(0), kDefaultSet);
  EXPECT_EQ(search.StatusLines(), (std::vector<std::string>{kCutOff1, kCutOff2}));
  EXPECT_EQ(host.Fields.StartDie, "2,2,2,2,2,2");
  EXPECT_EQ(std::string(search.Caption()), "Solve");
  EXPECT_EQ(search.Tag(), 0);
  EXPECT_FALSE(host.Busy);

  // Solve again: the walk starts at 2,2,2,2,2,2 and ends at once.
  ClickSolve(search, host);
  EXPECT_TRUE(host.Lines.empty());
  EXPECT_EQ(search.Solutions().Count(), 0);
  EXPECT_EQ(search.StatusLines(), (std::vector<std::string>{kCutOff1, kCutOff2}));
}

// Three faces up to 6 at 55 %: 56 dice, 1162 edges, 17 sets from 21 start dice.
TEST_F(SearchRun, ThreeFaceExample) {
  host.SetFields(3, 6, 55, 4, "1,1,1");
  CaptureFirstWalkStatus();
  const long long editWritesBefore = host.StartDieWrites;
  ClickSolve(search, host);
  EXPECT_EQ(walkStatus[0], "Building nodes,56 Nodes built");
  EXPECT_EQ(walkStatus[1], "For each die, find those which it beats , 1162 pairs built");
  EXPECT_EQ(host.StartDieWrites - editWritesBefore, 21 + 1);
  ASSERT_EQ(host.Lines.size(), 34u);
  EXPECT_EQ(host.Lines[0], "Solution set of 3 found: ");
  EXPECT_EQ(host.Lines[1], "1,4,4(P:0.67)>3,3,3(P:0.67)>2,2,5(P:0.56)>1,4,4");
  EXPECT_EQ(host.Fields.StartDie, "2,2,2");
}

// With a minimum of 0 every start die closes at once as a set of one.
TEST_F(SearchRun, MinimumZeroGivesOneSetOfOnePerStartDie) {
  host.SetFields(2, 3, 0, 3, "1,1");
  CaptureFirstWalkStatus();
  ClickSolve(search, host);
  EXPECT_EQ(walkStatus[1], "For each die, find those which it beats , 36 pairs built");
  EXPECT_EQ(host.Lines, (std::vector<std::string>{"Solution set of 1 found: ", "1,1(P:0.00)>1,1",
                                                  "Solution set of 1 found: ", "1,2(P:0.25)>1,2",
                                                  "Solution set of 1 found: ", "1,3(P:0.25)>1,3"}));
}

// A start die that beats itself is reported at once as a set of one.
TEST_F(SearchRun, SelfBeatingStartDie) {
  host.SetFields(6, 6, 40, 3, "1,2,3,4,5,6");
  host.OnYield = [this](long long) {
    if (!host.Lines.empty()) search.RequestStop(TStopBy::SolutionClick);
  };
  ClickSolve(search, host);
  ASSERT_EQ(host.Lines.size(), 2u);
  EXPECT_EQ(host.Lines[0], "Solution set of 1 found: ");
  EXPECT_EQ(host.Lines[1], "1,2,3,4,5,6(P:0.42)>1,2,3,4,5,6");
  EXPECT_EQ(search.Solutions().Answer(0).DiceCount, 1);
}

// A start die the graph lacks starts the walks at index 1.
TEST_F(SearchRun, UnknownStartDieStartsAtIndexOne) {
  host.SetFields(3, 6, 55, 4, "1, 1, 4");
  CaptureFirstWalkStatus();
  ClickSolve(search, host);
  EXPECT_EQ(walkStatus.back(), "Checking from 1,1,2");
}

struct StopCase {
  const char* name;
  // Phase 2 has one yield per die: 924 with the defaults; the walk then
  // yields once a start die (267 of them) and inside the few chains it follows.
  long long atYield;
  bool button;                      // the Stop button, else a click into the solutions box
  std::vector<std::string> status;  // "*" stands for the interrupted start die's line
};

// Each way of stopping leaves the status lines of its row; the run then ends cleanly.
TEST_F(SearchRun, StopsLeaveTheirStatusLines) {
  const StopCase cases[] = {
      {"button in phase 2",
       10,
       true,
       {"Building nodes,924 Nodes built", "For each die, find those which it beats ", kStop,
        kStop}},
      {"click in phase 2",
       10,
       false,
       {"Building nodes,924 Nodes built", "For each die, find those which it beats ", kStop}},
      {"button in phase 3",
       1100,
       true,
       {"Building nodes,924 Nodes built",
        "For each die, find those which it beats , 155142 pairs built", "*", kStop}},
      {"click in phase 3",
       1100,
       false,
       {"Building nodes,924 Nodes built",
        "For each die, find those which it beats , 155142 pairs built", "*"}},
  };
  // Progress shown at every step of phase 2 must not outlive a stop there.
  search.ProgressIntervalMs = 0;
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    host.SetFields(6, 7, 66, 5, "1,1,5,5,5,5");
    host.OnYield = [&](long long n) {
      if (n != c.atYield) return;
      if (c.button) {
        ASSERT_EQ(std::string(search.Caption()), "Stop");
        ClickSolve(search, host);
      } else {
        search.RequestStop(TStopBy::SolutionClick);
      }
    };
    host.Yields = 0;
    ClickSolve(search, host);
    host.OnYield = nullptr;
    ASSERT_EQ(search.StatusLines().size(), c.status.size());
    for (std::size_t i = 0; i < c.status.size(); ++i) {
      if (std::string(c.status[i]) == "*") {
        EXPECT_EQ(search.StatusLines()[i].rfind("Checking from ", 0), 0u);
        EXPECT_EQ(search.StatusLines()[i],
                  "Checking from " + host.Fields.StartDie);  // the die to resume from
      } else {
        EXPECT_EQ(search.StatusLines()[i], c.status[i]);
      }
    }
    EXPECT_EQ(std::string(search.Caption()), "Solve");
    EXPECT_EQ(search.Tag(), 0);
    EXPECT_FALSE(host.Busy);
  }
}

// Phase 2 ends its status line with how far it is, and leaves the phase's
// own line when it ends.
TEST_F(SearchRun, PhaseTwoShowsHowFarItIs) {
  search.Threads = 1;  // groups of 256 of the 924 dice, a yield after each
  search.ProgressIntervalMs = 0;
  std::vector<std::string> shown;
  host.OnStatus = [&](const TRunState& run) {
    if (run.Lines().size() == 2 && run.Lines()[1].back() == '%') shown.push_back(run.Lines()[1]);
  };
  CaptureFirstWalkStatus();
  ClickSolve(search, host);
  std::vector<std::string> expected;
  for (int percent : {27, 55, 83, 100})
    expected.push_back("For each die, find those which it beats , " + std::to_string(percent) +
                       " %");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(walkStatus[1], "For each die, find those which it beats , 155142 pairs built");
}

// At the usual interval the progress is drawn at most four times a second:
// a run as short as the defaults' shows none.
TEST_F(SearchRun, ProgressAtMostFourTimesASecond) {
  int shown = 0;
  host.OnStatus = [&](const TRunState& run) {
    shown += run.Lines().size() == 2 && run.Lines()[1].back() == '%';
  };
  const auto start = std::chrono::steady_clock::now();
  ClickSolve(search, host);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
  EXPECT_LE(shown, ms / 250);
  EXPECT_EQ(search.Solutions().Count(), 1);
}

// A click while a stopped run is still returning starts no second run.
TEST_F(SearchRun, ClickWhileAStoppedRunReturnsStartsNothing) {
  int runsSeen = 0;
  host.OnYield = [&](long long n) {
    if (n == 10) ClickSolve(search, host);  // Stop
    if (n == 11) {
      ASSERT_EQ(std::string(search.Caption()), "Solve");
      ASSERT_TRUE(search.Running());
      const auto before = search.StatusLines();
      ClickSolve(search, host);  // must not start a run inside the first
      EXPECT_EQ(search.StatusLines(), before);
      EXPECT_EQ(std::string(search.Caption()), "Solve");
      ++runsSeen;
    }
  };
  ClickSolve(search, host);
  EXPECT_EQ(runsSeen, 1);
  EXPECT_FALSE(search.Running());
  EXPECT_EQ(search.StatusLines().back(), kStop);
  // Once it has returned, the next click runs normally.
  host.OnYield = nullptr;
  host.Fields.StartDie = "1,1,5,5,5,5";
  ClickSolve(search, host);
  EXPECT_EQ(host.Lines.size(), 2u);
}

// A field left during a run changes the next run, never the running one.
TEST_F(SearchRun, FieldsLeftDuringARunApplyToTheNextRun) {
  CaptureFirstWalkStatus();
  auto capture = host.OnYield;
  host.OnYield = [&](long long n) {
    capture(n);
    if (n == 5) {
      host.Fields.Spins[0] = "3";
      host.Fields.Spins[2] = "10";
      search.ReadParams(host.Fields);
      EXPECT_EQ(host.Fields.StartDie, "1,1,1");  // corrected at once
    }
  };
  ClickSolve(search, host);
  EXPECT_EQ(walkStatus[1], "For each die, find those which it beats , 155142 pairs built");
  EXPECT_EQ(host.Lines, (std::vector<std::string>{"Solution set of 4 found: ", kDefaultSet}));
  EXPECT_EQ(search.RunParams().FaceCount, 6);
  EXPECT_EQ(search.Params().FaceCount, 3);
  EXPECT_EQ(search.Params().MinProb, 0.10);
}

// The user's decimal separator reaches the link texts.
TEST_F(SearchRun, LinkTextsUseTheHostsSeparator) {
  host.Separator = ",";
  host.SetFields(3, 6, 55, 4, "1,1,1");
  ClickSolve(search, host);
  EXPECT_EQ(host.Lines[1], "1,4,4(P:0,67)>3,3,3(P:0,67)>2,2,5(P:0,56)>1,4,4");
}

}  // namespace

namespace {

// A graph that would not fit is refused before it is stored, and the next run works.
TEST(SearchRunMemory, TooLargeAGraphStopsWithAStatusLine) {
  TTestHost host;
  TDiceSearch search(host);
  search.ReadParams(host.Fields);
  search.MemoryLimit = 1000000;  // a megabyte: far less than 155142 edges need
  ClickSolve(search, host);
  ASSERT_EQ(search.StatusLines().size(), 3u);
  EXPECT_EQ(search.StatusLines()[0], "Building nodes,924 Nodes built");
  EXPECT_EQ(search.StatusLines()[1], "For each die, find those which it beats ");
  EXPECT_EQ(search.StatusLines()[2].rfind("Not enough memory for this search: 924 dice have 155142 "
                                          "beating pairs, which need ",
                                          0),
            0u)
      << search.StatusLines()[2];
  EXPECT_TRUE(host.Lines.empty());
  EXPECT_EQ(std::string(search.Caption()), "Solve");
  EXPECT_EQ(search.Tag(), 0);
  EXPECT_FALSE(host.Busy);

  search.MemoryLimit = 0;
  ClickSolve(search, host);
  EXPECT_EQ(host.Lines.size(), 2u);
}

// One thread or many: the same graph and the same lines.
TEST(SearchRunThreads, SingleThreadedRunMatches) {
  TTestHost a, b;
  a.SetFields(4, 8, 58, 4, "1,1,1,1");
  b.SetFields(4, 8, 58, 4, "1,1,1,1");
  TDiceSearch one(a), many(b);
  one.Threads = 1;
  many.Threads = 7;
  ClickSolve(one, a);
  ClickSolve(many, b);
  EXPECT_EQ(a.Lines, b.Lines);
  EXPECT_EQ(one.Graph().EdgeTotal(), many.Graph().EdgeTotal());
  EXPECT_FALSE(a.Lines.empty());
}

}  // namespace

namespace {

// A run not yet started holds the parameters of a fresh window's fields.
TEST(SearchRunDefaults, ANewRunHoldsTheFieldsInitialValues) {
  TTestHost host;
  TDiceSearch search(host);
  const TSearchParams& p = search.Params();
  EXPECT_EQ(p.FaceCount, 6);
  EXPECT_EQ(p.FaceCountSq, 36);
  EXPECT_EQ(p.MaxFace, 7);
  EXPECT_EQ(p.MinProb, 0.66);
  EXPECT_EQ(p.MaxSetSize, 5);
  EXPECT_EQ(p.StartDie, "1,1,5,5,5,5");
  EXPECT_EQ(host.Fields.Spins[2], "66");
  EXPECT_EQ(host.Fields.StartDie, "1,1,5,5,5,5");
  EXPECT_FALSE(search.Running());
  EXPECT_STREQ(search.Caption(), "Solve");
}

// Only a change of the last line alone lets the window put off drawing.
TEST(SearchRunStatus, ReshapedUntilShown) {
  TPlainHost host;
  TRunState state(host);
  std::vector<bool> seen;
  host.OnStatus = [&](const TRunState& run) { seen.push_back(run.Reshaped()); };
  state.Append("a");
  state.Append("b");
  state.Show();
  state.Replace(1, "c");
  state.Show();
  state.Replace(0, "d");
  state.Show();
  state.Clear();
  state.Show();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true}));
  EXPECT_FALSE(state.Reshaped());
  EXPECT_EQ(state.Version(), 5u);  // two appends, two replacements, one clear
  state.ShowStart("1,1");
  state.ShowStart("1,2");
  EXPECT_EQ(state.Lines(), (std::vector<std::string>{"Checking from 1,2"}));
  EXPECT_EQ(state.StartsBegun(), 2);
}

}  // namespace
