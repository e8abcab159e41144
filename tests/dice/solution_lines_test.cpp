// The solution lines from the table of link texts against the former form,
// which re-reads both die texts and prints each probability anew.
#include <gtest/gtest.h>

#include "FormerForms.h"
#include "TDiceSearch.h"
#include "TTestHost.h"

namespace {

void ExpectSameLines(const TSolutions& list, int faceCountSq, const std::string& separator) {
  std::string both = "kept";  // AppendLines appends
  for (std::int64_t k = 0; k < list.Count(); ++k) {
    const std::string chain = FormerChainLine(list, k, faceCountSq, separator);
    ASSERT_EQ(list.ChainLine(k), chain) << "solution " << k;
    const std::string header = "Solution set of " + std::to_string(list.DiceCount(k)) + " found: ";
    ASSERT_EQ(list.HeaderLine(k), header);
    both.resize(4);
    list.AppendLines(k, both);
    ASSERT_EQ(both, "kept" + header + "\n" + chain + "\n");
  }
}

TEST(SolutionLines, SameAsTheFormerFormForEveryRunAndSeparator) {
  struct Case {
    int faces, maxFace, minProb, maxSet;
    const char* separator;
  };
  // Ten faces with sets of one and two, two-digit faces, a long separator.
  const Case cases[] = {{6, 7, 60, 4, "."},
                        {3, 12, 55, 3, ","},
                        {10, 3, 30, 3, "."},
                        {2, 12, 50, 3, "."},
                        {4, 6, 55, 4, " dp "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.faces) + " faces up to " + std::to_string(c.maxFace));
    TTestHost host;
    host.SetFields(c.faces, c.maxFace, c.minProb, c.maxSet, "1");
    host.Separator = c.separator;
    TDiceSearch search(host);
    search.EverySetOnce = true;
    search.Start(host.Fields);
    ASSERT_GT(search.Solutions().Count(), 0);
    ExpectSameLines(search.Solutions(), c.faces * c.faces, c.separator);
  }
}

// Texts that are not the search's own dice: other face counts, blanks and
// letters in items, a quoted item; the rules of WinProb still apply.
TEST(SolutionLines, OddDieTextsFollowTheTextRules) {
  TGraphList graph;
  for (const char* text : {"1,2", "3", "4, 5", "\"2,9\",x7", "6,6,6"}) graph.AddNode(text);
  graph.Finalize();
  TSolutions list;
  list.Bind(&graph, 4, ".");
  const std::int32_t chains[][5] = {{0, 0, 1, 2, 3}, {0, 4, 0, 3, 2}, {0, 2, 2, 2, 2}};
  for (const auto& chain : chains) list.Add(chain, 4);
  const std::int32_t single[] = {0, 3};
  list.Add(single, 1);
  ExpectSameLines(list, 4, ".");
}

}  // namespace
