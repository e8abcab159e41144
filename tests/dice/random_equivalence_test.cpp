// The search against its straightforward form on many random small
// parameter sets and start-die texts. Seeded, so every run checks the same.
#include <gtest/gtest.h>

#include <random>

#include "TBaselineSearch.h"
#include "TDiceSearch.h"
#include "TTestHost.h"
#include "UcomboV2.h"

namespace {

std::string RandomStart(std::mt19937& rng, int faces, int maxFace) {
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_int_distribution<int> value(1, maxFace + 1);
  auto die = [&](const char* sep) {
    std::vector<int> v(faces);
    for (int& x : v) x = value(rng);
    std::sort(v.begin(), v.end());
    std::string s = std::to_string(v[0]);
    for (int i = 1; i < faces; ++i) s += sep + std::to_string(v[i]);
    return s;
  };
  switch (kind(rng)) {
    case 0:
      return die(",");  // usually a die of the graph, sometimes past MaxFace
    case 1:
      return die(", ");  // the right count, never found
    case 2:
      return die(" ");  // blanks split too
    case 3:
      return die(",") + ",";
    case 4:
      return "";
    default: {
      std::string s;
      std::uniform_int_distribution<int> ch(32, 126);
      for (int i = std::uniform_int_distribution<int>(0, 12)(rng); i > 0; --i)
        s += static_cast<char>(ch(rng));
      return s;
    }
  }
}

TEST(RandomEquivalence, CoreMatchesBaselineOnRandomSmallSearches) {
  std::mt19937 rng(20261222);
  int compared = 0;
  int withSets = 0;
  for (int round = 0; round < 80; ++round) {
    int faces, maxFace;
    std::int64_t dice;
    do {
      faces = std::uniform_int_distribution<int>(2, 6)(rng);
      maxFace = std::uniform_int_distribution<int>(2, 12)(rng);
      TComboSet c;
      c.Setup(faces, maxFace, RepCombos);
      dice = c.Total;
    } while (dice > 150);
    const int minProb = std::uniform_int_distribution<int>(0, 100)(rng);
    const int maxSet = std::uniform_int_distribution<int>(3, 7)(rng);
    const std::string start = RandomStart(rng, faces, maxFace);
    SCOPED_TRACE(std::to_string(faces) + " faces, 1.." + std::to_string(maxFace) + ", " +
                 std::to_string(minProb) + "%, sets of " + std::to_string(maxSet) + ", '" + start +
                 "'");

    TTestHost baseHost;
    baseHost.SetFields(faces, maxFace, minProb, maxSet, start);
    // The straightforward walk can take very long on dense graphs: such a
    // case is left out rather than waited for.
    TBaselineSearch base(baseHost);
    baseHost.OnYield = [&](long long n) {
      if (n > 3000000) base.Stop();
    };
    base.Start(baseHost.Fields);
    if (baseHost.Yields > 3000000) continue;

    for (const auto rows : {TDiceSearch::TWalkRows::BitRows, TDiceSearch::TWalkRows::EdgeLists}) {
      TTestHost coreHost;
      coreHost.SetFields(faces, maxFace, minProb, maxSet, start);
      TDiceSearch core(coreHost);
      core.WalkRows = rows;
      ClickSolve(core, coreHost);
      ASSERT_EQ(coreHost.Lines, baseHost.Lines);
      ASSERT_EQ(core.StatusLines(), base.StatusLines());
      ASSERT_EQ(coreHost.Fields.StartDie, baseHost.Fields.StartDie);
    }
    ++compared;
    withSets += !baseHost.Lines.empty();
  }
  EXPECT_GE(compared, 60);
  EXPECT_GE(withSets, 20);  // the table reaches the walk, not only empty graphs
}

}  // namespace
