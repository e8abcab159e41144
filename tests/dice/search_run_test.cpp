// The search run: its figures, status lines, stops and the walk's rules.
#include <gtest/gtest.h>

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
  SearchRun() : search(host) { search.FormActivate(); }

  // Status lines as they stood at the first yield of the walk phase.
  void CaptureFirstWalkStatus() {
    host.OnYield = [this](long long) {
      if (walkStatus.empty() && !host.Status.empty() &&
          host.Status.back().rfind("Checking from ", 0) == 0)
        walkStatus = host.Status;
    };
  }

  TTestHost host;
  TDiceSearch search;
  std::vector<std::string> walkStatus;
};

// The introduction's puzzle: the figures, the one set and the end state.
TEST_F(SearchRun, DefaultsSolveThePuzzle) {
  CaptureFirstWalkStatus();
  const long long editWritesBefore = host.EditWrites;
  search.SolvebtnClick();
  EXPECT_EQ(walkStatus, (std::vector<std::string>{
                            "Building nodes,924 Nodes built",
                            "For each die, find those which it beats , 155142 pairs built",
                            "Checking from 1,1,5,5,5,5"}));
  // One write per walked start die, and one for the die that ends the walks.
  EXPECT_EQ(host.EditWrites - editWritesBefore, 267 + 1);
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
  EXPECT_EQ(host.Status, (std::vector<std::string>{kCutOff1, kCutOff2}));
  EXPECT_EQ(host.Edit, "2,2,2,2,2,2");
  EXPECT_EQ(host.Caption, "Solve");
  EXPECT_EQ(host.TagValue, 0);
  EXPECT_FALSE(host.Busy);

  // Solve again: the walk starts at 2,2,2,2,2,2 and ends at once.
  search.SolvebtnClick();
  EXPECT_TRUE(host.Lines.empty());
  EXPECT_EQ(search.Solutions().Count(), 0);
  EXPECT_EQ(host.Status, (std::vector<std::string>{kCutOff1, kCutOff2}));
}

// Three faces up to 6 at 55 %: 56 dice, 1162 edges, 17 sets from 21 start dice.
TEST_F(SearchRun, ThreeFaceExample) {
  host.SetFields(3, 6, 55, 4, "1,1,1");
  CaptureFirstWalkStatus();
  const long long editWritesBefore = host.EditWrites;
  search.SolvebtnClick();
  EXPECT_EQ(walkStatus[0], "Building nodes,56 Nodes built");
  EXPECT_EQ(walkStatus[1], "For each die, find those which it beats , 1162 pairs built");
  EXPECT_EQ(host.EditWrites - editWritesBefore, 21 + 1);
  ASSERT_EQ(host.Lines.size(), 34u);
  EXPECT_EQ(host.Lines[0], "Solution set of 3 found: ");
  EXPECT_EQ(host.Lines[1], "1,4,4(P:0.67)>3,3,3(P:0.67)>2,2,5(P:0.56)>1,4,4");
  EXPECT_EQ(host.Edit, "2,2,2");
}

// With a minimum of 0 every start die closes at once as a set of one.
TEST_F(SearchRun, MinimumZeroGivesOneSetOfOnePerStartDie) {
  host.SetFields(2, 3, 0, 3, "1,1");
  CaptureFirstWalkStatus();
  search.SolvebtnClick();
  EXPECT_EQ(walkStatus[1], "For each die, find those which it beats , 36 pairs built");
  EXPECT_EQ(host.Lines, (std::vector<std::string>{"Solution set of 1 found: ", "1,1(P:0.00)>1,1",
                                                  "Solution set of 1 found: ", "1,2(P:0.25)>1,2",
                                                  "Solution set of 1 found: ", "1,3(P:0.25)>1,3"}));
}

// A start die that beats itself is reported at once as a set of one.
TEST_F(SearchRun, SelfBeatingStartDie) {
  host.SetFields(6, 6, 40, 3, "1,2,3,4,5,6");
  host.OnYield = [this](long long) {
    if (!host.Lines.empty()) host.TagValue = 2;
  };
  search.SolvebtnClick();
  ASSERT_EQ(host.Lines.size(), 2u);
  EXPECT_EQ(host.Lines[0], "Solution set of 1 found: ");
  EXPECT_EQ(host.Lines[1], "1,2,3,4,5,6(P:0.42)>1,2,3,4,5,6");
  EXPECT_EQ(search.Solutions().Answer(0).DiceCount, 1);
}

// A start die the graph lacks starts the walks at index 1.
TEST_F(SearchRun, UnknownStartDieStartsAtIndexOne) {
  host.SetFields(3, 6, 55, 4, "1, 1, 4");
  CaptureFirstWalkStatus();
  search.SolvebtnClick();
  EXPECT_EQ(walkStatus.back(), "Checking from 1,1,2");
}

struct StopCase {
  const char* name;
  long long atYield;                // phase 2 has one yield per die: 924 with the defaults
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
       2000,
       true,
       {"Building nodes,924 Nodes built",
        "For each die, find those which it beats , 155142 pairs built", "*", kStop}},
      {"click in phase 3",
       2000,
       false,
       {"Building nodes,924 Nodes built",
        "For each die, find those which it beats , 155142 pairs built", "*"}},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    host.SetFields(6, 7, 66, 5, "1,1,5,5,5,5");
    host.OnYield = [&](long long n) {
      if (n != c.atYield) return;
      if (c.button) {
        ASSERT_EQ(host.Caption, "Stop");
        search.SolvebtnClick();
      } else {
        host.TagValue = 2;
      }
    };
    host.Yields = 0;
    search.SolvebtnClick();
    host.OnYield = nullptr;
    ASSERT_EQ(host.Status.size(), c.status.size());
    for (std::size_t i = 0; i < c.status.size(); ++i) {
      if (std::string(c.status[i]) == "*") {
        EXPECT_EQ(host.Status[i].rfind("Checking from ", 0), 0u);
        EXPECT_EQ(host.Status[i], "Checking from " + host.Edit);  // the die to resume from
      } else {
        EXPECT_EQ(host.Status[i], c.status[i]);
      }
    }
    EXPECT_EQ(host.Caption, "Solve");
    EXPECT_EQ(host.TagValue, 0);
    EXPECT_FALSE(host.Busy);
  }
}

// A click while a stopped run is still returning starts no second run.
TEST_F(SearchRun, ClickWhileAStoppedRunReturnsStartsNothing) {
  int runsSeen = 0;
  host.OnYield = [&](long long n) {
    if (n == 10) search.SolvebtnClick();  // Stop
    if (n == 11) {
      ASSERT_EQ(host.Caption, "Solve");
      ASSERT_TRUE(search.Running());
      const auto before = host.Status;
      search.SolvebtnClick();  // must not start a run inside the first
      EXPECT_EQ(host.Status, before);
      EXPECT_EQ(host.Caption, "Solve");
      ++runsSeen;
    }
  };
  search.SolvebtnClick();
  EXPECT_EQ(runsSeen, 1);
  EXPECT_FALSE(search.Running());
  EXPECT_EQ(host.Status.back(), kStop);
  // Once it has returned, the next click runs normally.
  host.OnYield = nullptr;
  host.Edit = "1,1,5,5,5,5";
  search.SolvebtnClick();
  EXPECT_EQ(host.Lines.size(), 2u);
}

// A field left during a run changes the next run, never the running one.
TEST_F(SearchRun, FieldsLeftDuringARunApplyToTheNextRun) {
  CaptureFirstWalkStatus();
  auto capture = host.OnYield;
  host.OnYield = [&](long long n) {
    capture(n);
    if (n == 5) {
      host.Spins[0] = "3";
      host.Spins[2] = "10";
      search.SpinEditChange();
      EXPECT_EQ(host.Edit, "1,1,1");  // corrected at once
    }
  };
  search.SolvebtnClick();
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
  search.SolvebtnClick();
  EXPECT_EQ(host.Lines[1], "1,4,4(P:0,67)>3,3,3(P:0,67)>2,2,5(P:0,56)>1,4,4");
}

}  // namespace

namespace {

// A graph that would not fit is refused before it is stored, and the next run works.
TEST(SearchRunMemory, TooLargeAGraphStopsWithAStatusLine) {
  TTestHost host;
  TDiceSearch search(host);
  search.FormActivate();
  search.MemoryLimit = 1000000;  // a megabyte: far less than 155142 edges need
  search.SolvebtnClick();
  ASSERT_EQ(host.Status.size(), 3u);
  EXPECT_EQ(host.Status[0], "Building nodes,924 Nodes built");
  EXPECT_EQ(host.Status[1], "For each die, find those which it beats ");
  EXPECT_EQ(host.Status[2].rfind("Not enough memory for this search: 924 dice have 155142 "
                                 "beating pairs, which need ",
                                 0),
            0u)
      << host.Status[2];
  EXPECT_TRUE(host.Lines.empty());
  EXPECT_EQ(host.Caption, "Solve");
  EXPECT_EQ(host.TagValue, 0);
  EXPECT_FALSE(host.Busy);

  search.MemoryLimit = 0;
  search.SolvebtnClick();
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
  one.SolvebtnClick();
  many.SolvebtnClick();
  EXPECT_EQ(a.Lines, b.Lines);
  EXPECT_EQ(one.Graph().EdgeTotal(), many.Graph().EdgeTotal());
  EXPECT_FALSE(a.Lines.empty());
}

}  // namespace
