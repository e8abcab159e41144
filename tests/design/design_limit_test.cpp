// The limit of a cycle's weakest link as a bound: its exact floor, the cells
// it proves at once, and the two methods against each other on small cells.
#include "CycleLimit.h"
#include "DesignStatus.h"
#include "DesignWord.h"
#include "TDesignRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TDesignRequest Strongest(int dice, int faces, TDesignMethod method) {
  TDesignRequest request;
  request.Target = TDesignTarget::MakeCycle(dice, faces, 0);
  request.Target.Maximize = true;
  request.Method = method;
  request.Threads = 3;
  request.TimeLimit = 60;  // a guard: every case here ends in well under a second
  return request;
}

TEST(DesignLimit, FloorIsExact) {
  // Against the limit in extended precision wherever that is clear of a
  // whole number; the rational limits 1/2 and 2/3 hit whole numbers and are
  // compared exactly.
  for (int dice = 2; dice <= 8; ++dice) {
    const long double c = std::cos(std::acos(-1.0L) / (dice + 2));
    const long double limit = 1 - 1 / (4 * c * c);
    int clear = 0;
    for (std::int64_t pairs = 1; pairs <= 1600; ++pairs) {
      const int floor = LimitFloor(dice, pairs);
      if (dice == 2) {
        EXPECT_EQ(floor, pairs / 2) << pairs;
      } else if (dice == 4) {
        EXPECT_EQ(floor, 2 * pairs / 3) << pairs;
      } else {
        const long double x = limit * static_cast<long double>(pairs);
        if (std::fabs(x - std::round(x)) < 1e-12L) continue;
        ++clear;
        EXPECT_EQ(floor, static_cast<int>(std::floor(x))) << dice << " dice, " << pairs;
      }
    }
    if (dice != 2 && dice != 4) {
      EXPECT_EQ(clear, 1600) << dice;
    }
  }
  EXPECT_EQ(LimitCeiling(3, 34), 714);  // 714.45: 714/1156 is optimal by the limit
  EXPECT_EQ(LimitCeiling(4, 6), 24);    // reached: the limit itself, 2/3
  EXPECT_EQ(LimitFloor(3, 0), 0);
}

TEST(DesignLimit, NeverBelowAProvedOptimum) {
  // The strongest cycles of 3 to 6 dice of 3 to 16 faces (the benchmark's
  // table, checked there against the baseline's search without any of the
  // bounds on every cell it finishes) and of 3 dice of 17 to 33 faces, as
  // proved before the limit was a bound.
  const int best[4][14] = {
      {5, 9, 15, 21, 29, 39, 48, 60, 72, 88, 104, 119, 135, 156},
      {5, 10, 16, 24, 31, 40, 51, 65, 79, 96, 109, 126, 145, 168},
      {5, 10, 16, 24, 33, 43, 54, 65, 81, 96, 115, 133, 153, 175},
      {5, 10, 16, 24, 33, 44, 56, 70, 81, 99, 115, 136, 155, 176},
  };
  for (int dice = 3; dice <= 6; ++dice)
    for (int faces = 3; faces <= 16; ++faces)
      EXPECT_GE(LimitCeiling(dice, faces), best[dice - 3][faces - 3]) << dice << "x" << faces;
  const int three[] = {176, 198, 218, 244, 272, 294, 322, 352, 384,
                       416, 443, 478, 517, 551, 589, 625, 669};
  for (int faces = 17; faces <= 33; ++faces)
    EXPECT_GE(LimitCeiling(3, faces), three[faces - 17]) << faces;
}

TEST(DesignLimit, CellsTheLimitProvesAtOnce) {
  // Each reaches the floor of the limit, so the first set found that gets
  // there ends the run, proved, and the status says by what.
  struct Cell {
    int dice, faces, best;
  };
  const Cell cells[] = {{3, 12, 88}, {3, 13, 104}, {3, 21, 272}, {3, 34, 714},
                        {4, 6, 24},  {4, 12, 96},  {5, 7, 33},   {6, 10, 70}};
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::to_string(c.dice) + "x" + std::to_string(c.faces));
    ASSERT_EQ(LimitCeiling(c.dice, c.faces), c.best);
    const TDesignRequest request = Strongest(c.dice, c.faces, TDesignMethod::Auto);
    const TDesignResult result = RunDesign(request);
    EXPECT_TRUE(result.Complete);
    EXPECT_EQ(result.Best, c.best);
    EXPECT_EQ(result.Bound, c.best);
    ASSERT_EQ(result.Words.size(), 1u);
    EXPECT_EQ(WeakestLink(WordWins(result.Words[0], c.dice), c.dice), c.best);
    const std::string status = DesignStatusText(request.Target, request, result);
    const std::string expected = "optimal: no set reaches " + std::to_string(c.best + 1) + "/" +
                                 std::to_string(c.faces * c.faces) + " (the limit for " +
                                 std::to_string(c.dice) + " dice, proved in ";
    EXPECT_EQ(status.substr(0, expected.size()), expected) << status;
  }
  // Below the limit's floor the status names no limit: 3x16 is 156, the
  // floor 158.
  const TDesignRequest request = Strongest(3, 16, TDesignMethod::Auto);
  const TDesignResult result = RunDesign(request);
  ASSERT_TRUE(result.Complete);
  EXPECT_EQ(DesignStatusText(request.Target, request, result).substr(0, 40),
            "optimal: no set reaches 157/256 (proved ");
}

TEST(DesignLimit, StoppedRunsBoundByTheLimit) {
  // Stopped at once, a run still proves what the limit proves.
  TDesignRequest request = Strongest(3, 40, TDesignMethod::Solver);
  request.TimeLimit = 0.05;
  const TDesignResult result = RunDesign(request);
  EXPECT_FALSE(result.Complete);
  EXPECT_LE(result.Bound, LimitCeiling(3, 40));
  EXPECT_GE(result.Bound, 0);
}

TEST(DesignLimit, SolverAndBranchAgreeOnSmallCells) {
  struct Range {
    int dice, from, to;
  };
  for (const Range range : {Range{3, 3, 10}, Range{4, 3, 6}, Range{5, 3, 5}})
    for (int faces = range.from; faces <= range.to; ++faces) {
      SCOPED_TRACE(std::to_string(range.dice) + "x" + std::to_string(faces));
      TDesignRequest branch = Strongest(range.dice, faces, TDesignMethod::Branch);
      branch.Anneal = false;  // the search's own sets, not the annealer's
      const TDesignResult byBranch = RunDesign(branch);
      TDesignRequest solver = Strongest(range.dice, faces, TDesignMethod::Solver);
      solver.Threads = 1;
      const TDesignResult bySolver = RunDesign(solver);
      ASSERT_TRUE(byBranch.Complete);
      ASSERT_TRUE(bySolver.Complete);
      EXPECT_EQ(byBranch.Best, bySolver.Best);
      EXPECT_EQ(byBranch.Bound, bySolver.Bound);
      for (const TDesignResult* r : {&byBranch, &bySolver}) {
        ASSERT_EQ(r->Words.size(), 1u);
        EXPECT_EQ(WeakestLink(WordWins(r->Words[0], range.dice), range.dice), r->Best);
      }
    }
}

}  // namespace
