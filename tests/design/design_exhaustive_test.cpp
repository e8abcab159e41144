// The design search against every word, listed here by a plain enumeration
// that shares no code with it: the best weakest link of a cycle and the
// number of sets that reach it.
#include "CycleLimit.h"
#include "DesignWord.h"
#include "TDesignRun.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

namespace {

// Every word of n letters, F of each, whose first letter is 0 (the die with
// the lowest face is D1), with the pairs counted as the letters go down.
struct TEnumeration {
  int N, F;
  std::array<int, 8> Count{};
  std::array<int, 8> Link{};  // wins of die d over die d + 1
  int Best = -1;
  std::uint64_t AtBest = 0;

  void Leaf() {
    int weakest = F * F;
    for (int d = 0; d < N; ++d) weakest = std::min(weakest, Link[d]);
    if (weakest > Best) {
      Best = weakest;
      AtBest = 0;
    }
    if (weakest == Best) ++AtBest;
  }

  void Walk(int placed) {
    if (placed == N * F) return Leaf();
    for (int x = 0; x < N; ++x) {
      if (Count[x] == F || (placed == 0 && x != 0)) continue;
      // A letter x beats every letter of the next die below it.
      const int beaten = Count[(x + 1) % N];
      Link[x] += beaten;
      ++Count[x];
      Walk(placed + 1);
      --Count[x];
      Link[x] -= beaten;
    }
  }
};

TDesignRequest Strongest(int dice, int faces, bool all) {
  TDesignRequest request;
  request.Target = TDesignTarget::MakeCycle(dice, faces, 0);
  request.Target.Maximize = true;
  request.All = all;
  request.Threads = 3;
  return request;
}

TEST(DesignExhaustive, BestLinkAndSetsReachingItAgreeWithEveryWord) {
  struct Case {
    int dice, faces;
    int best;              // as published, where it is: -1 to take the enumeration's
    std::uint64_t atBest;  // likewise, 0 to take the enumeration's
  };
  const Case cases[] = {{3, 3, 5, 5}, {3, 4, -1, 0}, {3, 5, -1, 0}, {3, 6, 21, 0}, {4, 4, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dice) + " dice of " + std::to_string(c.faces) + " faces");
    TEnumeration every{c.dice, c.faces};
    every.Walk(0);
    if (c.best >= 0) {
      EXPECT_EQ(every.Best, c.best);
    }
    if (c.atBest > 0) {
      EXPECT_EQ(every.AtBest, c.atBest);
    }
    // The ceilings before any search never fall below the best.
    EXPECT_GE(LimitCeiling(c.dice, c.faces), every.Best);
    EXPECT_GE(CycleCeiling(c.dice, c.faces, 0), every.Best);

    const TDesignResult result = RunDesign(Strongest(c.dice, c.faces, true));
    EXPECT_TRUE(result.Complete);
    EXPECT_EQ(result.Best, every.Best);
    EXPECT_EQ(result.Bound, every.Best);
    EXPECT_EQ(result.Words.size(), every.AtBest);
    std::set<TWord> distinct;
    for (const TWord& word : result.Words) {
      EXPECT_EQ(word[0], 0);
      EXPECT_EQ(WeakestLink(WordWins(word, c.dice), c.dice), every.Best);
      distinct.insert(word);
    }
    EXPECT_EQ(distinct.size(), result.Words.size());

    // The same best without the sum bound, the table of refuted states and
    // the fixed turn: each part only prunes what cannot be better.
    TDesignRequest plain = Strongest(c.dice, c.faces, false);
    plain.SumBound = plain.Memo = plain.Symmetry = plain.Anneal = false;
    const TDesignResult bare = RunDesign(plain);
    EXPECT_TRUE(bare.Complete);
    EXPECT_EQ(bare.Best, every.Best);

    // The solver's climb ends at the same best, proved.
    TDesignRequest solver = Strongest(c.dice, c.faces, false);
    solver.Method = TDesignMethod::Solver;
    const TDesignResult solved = RunDesign(solver);
    EXPECT_TRUE(solved.Complete);
    EXPECT_EQ(solved.Best, every.Best);
    EXPECT_EQ(solved.Bound, every.Best);
    ASSERT_EQ(solved.Words.size(), 1u);
    EXPECT_EQ(WeakestLink(WordWins(solved.Words[0], c.dice), c.dice), every.Best);
  }
}

TEST(DesignExhaustive, EachSetOnceAtAHalfTarget) {
  // 3 dice of 4 faces, every link at least 8/16: a set may then go round
  // both ways (D1 > D2 > D3 and D1 > D3 > D2), and is still listed once.
  constexpr int n = 3, f = 4, least = 8;
  std::set<TWord> sets;
  std::array<int, 3> count{};
  TWord word;
  auto valid = [&](const TWord& w) {
    std::array<std::array<int, 3>, 3> wins{};
    std::array<int, 3> below{};
    for (const std::uint8_t x : w) {
      for (int y = 0; y < n; ++y)
        if (y != x) wins[x][y] += below[y];
      ++below[x];
    }
    for (int d = 0; d < n; ++d)
      if (wins[d][(d + 1) % n] < least) return false;
    return true;
  };
  std::uint64_t bothWays = 0;
  std::function<void()> walk = [&] {
    if (word.size() == n * f) {
      if (!valid(word)) return;
      TWord swapped = word;
      for (std::uint8_t& x : swapped) x = x == 0 ? 0 : static_cast<std::uint8_t>(3 - x);
      const bool other = valid(swapped);
      bothWays += other;
      sets.insert(other ? std::min(word, swapped) : word);
      return;
    }
    for (int x = 0; x < n; ++x) {
      if (count[x] == f || (word.empty() && x != 0)) continue;
      ++count[x];
      word.push_back(static_cast<std::uint8_t>(x));
      walk();
      word.pop_back();
      --count[x];
    }
  };
  walk();
  ASSERT_GT(bothWays, 0u);  // the case this test is about occurs

  TDesignRequest request;
  request.Target = TDesignTarget::MakeCycle(n, f, least);
  request.All = true;
  request.Threads = 2;
  const TDesignResult result = RunDesign(request);
  EXPECT_TRUE(result.Complete);
  EXPECT_EQ(std::set<TWord>(result.Words.begin(), result.Words.end()), sets);
  EXPECT_EQ(result.Words.size(), sets.size());
}

}  // namespace
