// The search against its straightforward form: the same graph and the same
// lines, in the same order, on parameter sets that reach every rule.
#include <gtest/gtest.h>

#include "TBaselineSearch.h"
#include "TDiceSearch.h"
#include "TTestHost.h"

namespace {

// One parameter set, in the order SetFields takes its arguments; minProb is a whole percentage and
// start is the text of the start die field.
struct Case {
  int faces, maxFace, minProb, maxSet;
  const char* start;
};

std::string Describe(const Case& c) {
  return std::to_string(c.faces) + " faces up to " + std::to_string(c.maxFace) + " at " +
         std::to_string(c.minProb) + "%, sets of " + std::to_string(c.maxSet) + " from '" +
         c.start + "'";
}

TEST(Equivalence, SameGraphAndLinesAsTheBaseline) {
  // Besides ordinary sizes, the rows cover the ends of the percentage (0 and 100) and unusual
  // start dice: "1, 1, 1" has blanks, "1,2" gives two values for three faces, and "10,10,10"
  // begins close to the top face of 12.
  const Case cases[] = {
      {3, 6, 55, 4, "1,1,1"},
      {2, 12, 50, 4, "1,1"},
      {3, 10, 55, 3, "1,1,1"},
      {4, 5, 60, 5, "1,1,1,1"},
      {5, 4, 52, 4, "1,1,1,1,1"},
      {5, 3, 48, 4, "1,1,1,1,1"},
      {3, 4, 0, 3, "1,1,1"},
      {3, 5, 40, 3, "1,2,3"},
      {2, 6, 100, 3, "1,1"},
      {3, 6, 55, 8, "1,1,1"},
      {3, 6, 55, 4, "1, 1, 1"},
      {3, 6, 55, 4, "2,2,2"},
      {3, 6, 55, 4, "1,2"},
      {3, 12, 58, 4, "10,10,10"},
      {3, 11, 56, 5, "1,1,1"},
      {6, 7, 66, 4, "1,1,5,5,5,5"},
      {4, 6, 57, 6, "1,1,1,1"},
      {2, 9, 45, 7, "1,1"},
      {10, 2, 60, 3, "1,1,1,1,1,1,1,1,1,1"},
      {8, 3, 52, 5, "1,1,1,1,1,1,1,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c));
    TTestHost baseHost;
    baseHost.SetFields(c.faces, c.maxFace, c.minProb, c.maxSet, c.start);
    TBaselineSearch base(baseHost);
    // Keep the status lines of the walk's start, which the cut-off clears.
    std::vector<std::string> baseStart;
    // Must be in place before Start, since the lines are caught while the run yields. The first
    // yield that shows exactly three status lines fills the copy, and later yields leave it alone.
    baseHost.OnYield = [&](long long) {
      if (baseStart.empty() && base.StatusLines().size() == 3) baseStart = base.StatusLines();
    };
    base.Start(baseHost.Fields);
    // Both forms of the walk's preparation (the choice by size picks one of them).
    for (const auto rows : {TDiceSearch::TWalkRows::BitRows, TDiceSearch::TWalkRows::EdgeLists}) {
      SCOPED_TRACE(rows == TDiceSearch::TWalkRows::BitRows ? "bit rows" : "edge lists");
      // A new host and search for each form, so no lines or fields carry over; the single baseline
      // run serves both passes.
      TTestHost coreHost;
      coreHost.SetFields(c.faces, c.maxFace, c.minProb, c.maxSet, c.start);
      TDiceSearch core(coreHost);
      // Set before the click, so that the run uses this form instead of choosing by size.
      core.WalkRows = rows;
      std::vector<std::string> coreStart;
      coreHost.OnYield = [&](long long) {
        if (coreStart.empty() && core.StatusLines().size() == 3) coreStart = core.StatusLines();
      };
      ClickSolve(core, coreHost);
      // If no yield ever showed three lines, both copies are empty and compare equal.
      EXPECT_EQ(coreStart, baseStart);
      EXPECT_EQ(coreHost.Lines, baseHost.Lines);
      EXPECT_EQ(core.StatusLines(), base.StatusLines());
      // Read after the run: should a search rewrite the start die, both must leave the same text.
      EXPECT_EQ(coreHost.Fields.StartDie, baseHost.Fields.StartDie);
      // Fewer calls than the baseline are fine, more are not.
      EXPECT_LE(core.CallCount(), base.CallCount());
      if (rows != TDiceSearch::TWalkRows::BitRows) continue;  // one graph check is enough

      const TGraphList& a = core.Graph();
      const TGraphList& b = base.Graph();
      // Fatal, because the loop below indexes both graphs with one counter.
      ASSERT_EQ(a.Count(), b.Count());
      for (std::int32_t i = 0; i < a.Count(); ++i) {
        ASSERT_EQ(a.Strings(i), b.Strings(i));
        const TNode& x = a.Objects(i);
        const TNode& y = b.Objects(i);
        ASSERT_EQ(x.EdgeCount, y.EdgeCount) << a.Strings(i);
        ASSERT_EQ(x.Edges.size(), y.Edges.size()) << a.Strings(i);
        EXPECT_EQ(x.NodeNumber, y.NodeNumber);
        for (std::int32_t e = 0; e < x.EdgeCount; ++e) {
          // Compared position by position, so the same edges in another order fail too.
          ASSERT_EQ(x.Edges[e].Target, y.Edges[e].Target);
          ASSERT_EQ(x.Edges[e].Weight, y.Edges[e].Weight);
        }
      }
    }
  }
}

}  // namespace
