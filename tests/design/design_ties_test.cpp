// Targets where ties matter, against a brute force written here that shares
// no code with the design: every die of values 1..n*F as a multiset, every
// ordered set of them, told apart by how each face of one die compares with
// each face of another (which values stand for one such set does not
// matter). Random exact, at-most, at-least and more-wins-than-losses
// matrices, and value limits, on 3 dice of 2 and 3 faces and 4 of 2: what
// the design answers (a set, or impossible) and how many sets --all lists.
#include "DesignCheck.h"
#include "DesignStatus.h"
#include "DesignTarget.h"
#include "DesignWord.h"
#include "TDesignRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using TDice = std::vector<std::vector<int>>;

// One way the faces of n dice compare, with a set of values that shows it.
struct TConfig {
  TDice Dice;
  std::vector<int> Wins;  // x * n + y
  int Values = 0;         // the fewest distinct values that keep every comparison
  bool Ties = false;      // faces of two dice share a value
};

// How each face of one die compares with each face of a later one, two bits
// a face pair: at most 54 bits for the sizes here.
std::uint64_t PairKey(const std::vector<int>& x, const std::vector<int>& y) {
  std::uint64_t key = 0;
  for (const int a : x)
    for (const int b : y) key = key << 2 | (a < b ? 1u : a == b ? 2u : 3u);
  return key;
}

std::uint64_t Signature(const TDice& dice) {
  std::uint64_t key = 0;
  const std::size_t n = dice.size(), bits = 2 * dice[0].size() * dice[0].size();
  for (std::size_t x = 0; x < n; ++x)
    for (std::size_t y = x + 1; y < n; ++y) key = key << bits | PairKey(dice[x], dice[y]);
  return key;
}

int FewestValues(const TDice& dice) {
  // Equal values are one; two neighbouring values held by one and the same
  // die alone could be one as well.
  std::map<int, std::set<int>> holders;
  for (std::size_t d = 0; d < dice.size(); ++d)
    for (const int v : dice[d]) holders[v].insert(static_cast<int>(d));
  int values = 0;
  const std::set<int>* last = nullptr;
  for (const auto& [v, who] : holders) {
    if (!(last && last->size() == 1 && who.size() == 1 && *last == who)) ++values;
    last = &who;
  }
  return values;
}

std::vector<TConfig> EveryConfig(int n, int f) {
  const int top = n * f;
  std::vector<std::vector<int>> dice;
  std::vector<int> die(static_cast<std::size_t>(f), 1);
  while (true) {
    dice.push_back(die);
    int k = f - 1;
    while (k >= 0 && die[k] == top) --k;
    if (k < 0) break;
    ++die[k];
    for (int j = k + 1; j < f; ++j) die[j] = die[k];
  }
  // Keys of every two dice, then of every ordered set of them.
  const std::size_t count = dice.size(), bits = 2 * static_cast<std::size_t>(f * f);
  std::vector<std::uint64_t> pairKeys(count * count);
  for (std::size_t a = 0; a < count; ++a)
    for (std::size_t b = 0; b < count; ++b) pairKeys[a * count + b] = PairKey(dice[a], dice[b]);
  std::unordered_map<std::uint64_t, TConfig> seen;
  std::vector<std::size_t> pick(static_cast<std::size_t>(n), 0);
  while (true) {
    std::uint64_t key = 0;
    for (int x = 0; x < n; ++x)
      for (int y = x + 1; y < n; ++y) key = key << bits | pairKeys[pick[x] * count + pick[y]];
    if (!seen.count(key)) {
      TDice set;
      for (const std::size_t p : pick) set.push_back(dice[p]);
      TConfig c;
      c.Wins.assign(static_cast<std::size_t>(n * n), 0);
      for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
          for (const int a : set[x])
            for (const int b : set[y]) {
              c.Wins[x * n + y] += x != y && a > b;
              c.Ties = c.Ties || (x != y && a == b);
            }
      c.Values = FewestValues(set);
      c.Dice = set;
      seen.emplace(key, std::move(c));
    }
    int k = n - 1;
    while (k >= 0 && pick[k] + 1 == count) pick[k--] = 0;
    if (k < 0) break;
    ++pick[k];
  }
  std::vector<TConfig> all;
  for (auto& [sig, c] : seen) all.push_back(std::move(c));
  return all;
}

std::vector<int> WinsOf(const TDice& dice) {
  const int n = static_cast<int>(dice.size());
  std::vector<int> wins(static_cast<std::size_t>(n * n), 0);
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (const int a : dice[x])
        for (const int b : dice[y]) wins[x * n + y] += x != y && a > b;
  return wins;
}

bool Meets(const TDesignTarget& t, const std::vector<int>& wins, int values, int cycleLeast) {
  const int n = t.Dice;
  if (t.MaxValues > 0 && values > t.MaxValues) return false;
  if (t.Kind == TDesignKind::Cycle) {
    for (int d = 0; d < n; ++d)
      if (wins[d * n + (d + 1) % n] < std::max(1, cycleLeast)) return false;
    return true;
  }
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      if (x == y) continue;
      const int w = wins[x * n + y];
      if (w < t.Least[x * n + y] || w > t.Most[x * n + y]) return false;
      if (t.MoreWins[x * n + y] && w <= wins[y * n + x]) return false;
    }
  return true;
}

// The sets among `configs` that meet the target, each once: a set is its
// configurations under every naming of its dice that meets the target.
std::size_t DistinctSets(const TDesignTarget& t, const std::vector<TConfig>& configs,
                         int cycleLeast, bool withTies) {
  const int n = t.Dice;
  std::set<std::uint64_t> sets;
  std::vector<int> order(static_cast<std::size_t>(n));
  for (const TConfig& c : configs) {
    if ((c.Ties && !withTies) || !Meets(t, c.Wins, c.Values, cycleLeast)) continue;
    std::iota(order.begin(), order.end(), 0);
    std::uint64_t least = UINT64_MAX;
    do {
      std::vector<int> wins(static_cast<std::size_t>(n * n));
      TDice named;
      for (int x = 0; x < n; ++x) {
        named.push_back(c.Dice[order[x]]);
        for (int y = 0; y < n; ++y) wins[x * n + y] = c.Wins[order[x] * n + order[y]];
      }
      if (!Meets(t, wins, c.Values, cycleLeast)) continue;
      least = std::min(least, Signature(named));
    } while (std::next_permutation(order.begin(), order.end()));
    sets.insert(least);
  }
  return sets.size();
}

// A random target: half around a set that exists, half of any values.
TDesignTarget RandomMatrix(int n, int f, const std::vector<TConfig>& configs, std::mt19937& rng) {
  TDesignTarget t = TDesignTarget::MakeMatrix(n, f);
  const int pairs = f * f;
  const TConfig& near = configs[rng() % configs.size()];
  const bool aroundOne = rng() % 2 == 0;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      if (x == y) continue;
      const int k = x * n + y;
      const int v = aroundOne ? near.Wins[k] : static_cast<int>(rng() % (pairs + 1));
      switch (rng() % 6) {
        case 0:
          t.Least[k] = t.Most[k] = v;
          break;
        case 1:
          t.Most[k] = v;
          break;
        case 2:
          t.Least[k] = v;
          break;
        case 3:
          t.MoreWins[k] = rng() % 3 == 0;
          break;
        default:
          break;  // free
      }
    }
  if (rng() % 5 == 0) t.MaxValues = 1 + static_cast<int>(rng() % (n * f));
  return t;
}

TDesignRequest Request(const TDesignTarget& target, bool all, TDesignMethod method) {
  TDesignRequest r;
  r.Target = target;
  r.All = all;
  r.Threads = 2;
  r.Method = method;
  return r;
}

void ExpectChecked(const TDesignTarget& t, const TWord& word, int weakest) {
  const TDesignCheck check = CheckDesign(t, WordDice(word, t.Dice), weakest);
  EXPECT_TRUE(check.Problem.empty()) << check.Problem;
}

TEST(DesignTies, LeastWinsAloneProveImpossibleTargetsWithTies) {
  // Three dice of 12 faces reach 88/144 in a ring and no more: exactly 89
  // each way is impossible with ties too, as the least wins alone show.
  TDesignTarget t = TDesignTarget::MakeMatrix(3, 12);
  std::string error;
  ASSERT_TRUE(ParseMatrixText("A>B=89, B>C=89, C>A=89", t, error)) << error;
  const TDesignResult r = RunDesign(Request(t, false, TDesignMethod::Auto));
  EXPECT_TRUE(r.Complete);
  EXPECT_TRUE(r.Words.empty());
  EXPECT_NE(r.Method.find("(no set meets the least wins alone)"), std::string::npos) << r.Method;
  // Where a word without ties meets the whole target, it is the answer.
  t = TDesignTarget::MakeMatrix(3, 12);
  ASSERT_TRUE(ParseMatrixText("A>B<=80", t, error)) << error;
  const TDesignResult w = RunDesign(Request(t, false, TDesignMethod::Auto));
  ASSERT_EQ(w.Words.size(), 1u);
  ExpectChecked(t, w.Words[0], -1);
}

TEST(DesignTies, TheFalseProofsOfTheIssueFindSets) {
  struct Case {
    int dice, faces;
    const char* matrix;
  };
  const Case cases[] = {
      {3, 6, "A>B=15, B>A=15"}, {3, 2, "A>B<=0, B>A<=0"}, {3, 3, "B>A<=8, A>B=0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matrix);
    TDesignTarget t = TDesignTarget::MakeMatrix(c.dice, c.faces);
    std::string error;
    ASSERT_TRUE(ParseMatrixText(c.matrix, t, error)) << error;
    EXPECT_TRUE(t.NeedsTies());
    for (const TDesignMethod method :
         {TDesignMethod::Auto, TDesignMethod::Branch, TDesignMethod::Solver}) {
      const TDesignResult r = RunDesign(Request(t, false, method));
      EXPECT_TRUE(r.Complete);
      ASSERT_EQ(r.Words.size(), 1u);
      ExpectChecked(t, r.Words[0], -1);
      // A tie is what makes it: the pairs of A and B do not add up to F*F.
      const std::vector<int> wins = WordWins(r.Words[0], c.dice);
      EXPECT_LT(wins[0 * c.dice + 1] + wins[1 * c.dice + 0], c.faces * c.faces);
    }
  }
}

TEST(DesignTies, RandomMatricesAgreeWithEverySetOfDice) {
  std::mt19937 rng(2512);
  for (const auto& [n, f, rounds] :
       {std::tuple{3, 2, 60}, std::tuple{3, 3, 60}, std::tuple{4, 2, 40}}) {
    SCOPED_TRACE(std::to_string(n) + " dice of " + std::to_string(f) + " faces");
    const std::vector<TConfig> configs = EveryConfig(n, f);
    int possible = 0, impossible = 0, tied = 0;
    for (int round = 0; round < rounds; ++round) {
      const TDesignTarget t = RandomMatrix(n, f, configs, rng);
      SCOPED_TRACE(t.Text());
      bool any = false, anyWithoutTies = false;
      for (const TConfig& c : configs)
        if (Meets(t, c.Wins, c.Values, 0)) {
          any = true;
          anyWithoutTies = anyWithoutTies || !c.Ties;
        }
      possible += any;
      impossible += !any;
      tied += any && !anyWithoutTies;
      const std::size_t sets = DistinctSets(t, configs, 0, t.NeedsTies());
      // With the first look at the least wins alone, and by the search over
      // words with ties on its own.
      for (const bool leastFirst : {true, false}) {
        TDesignRequest request = Request(t, false, TDesignMethod::Auto);
        request.LeastFirst = leastFirst;
        const TDesignResult one = RunDesign(request);
        EXPECT_TRUE(one.Complete);
        EXPECT_EQ(!one.Words.empty(), any);
        if (!one.Words.empty()) ExpectChecked(t, one.Words[0], -1);

        // Every set, each once; targets of least wins alone list the sets
        // without ties.
        request.All = true;
        const TDesignResult all = RunDesign(request);
        EXPECT_TRUE(all.Complete);
        EXPECT_EQ(all.Words.size(), sets);
        EXPECT_TRUE(std::is_sorted(all.Words.begin(), all.Words.end()));
        EXPECT_EQ(std::set<TWord>(all.Words.begin(), all.Words.end()).size(), all.Words.size());
        // Each set meets the target by the counts written here; the first
        // few pass the exact check as well.
        for (std::size_t k = 0; k < all.Words.size(); ++k) {
          const TDice dice = WordDice(all.Words[k], n);
          EXPECT_TRUE(Meets(t, WinsOf(dice), FewestValues(dice), 0));
          if (k < 8) ExpectChecked(t, all.Words[k], -1);
        }
      }
    }
    // The draw reaches each kind of answer, sets that need ties among them.
    EXPECT_GT(possible, rounds / 5);
    EXPECT_GT(impossible, rounds / 10);
    EXPECT_GT(tied, 0);
  }
}

TEST(DesignTies, StrongestCycleWithinSoManyValues) {
  // Fewer values can leave ties the only way to a cycle: three dice of two
  // faces in two values beat each other in a ring only with ties.
  for (const auto& [n, f] : {std::pair{3, 2}, std::pair{3, 3}, std::pair{4, 2}}) {
    const std::vector<TConfig> configs = EveryConfig(n, f);
    for (int values = 2; values <= n * f; values += 2) {
      SCOPED_TRACE(std::to_string(n) + "x" + std::to_string(f) + ", " + std::to_string(values) +
                   " values");
      TDesignTarget t = TDesignTarget::MakeCycle(n, f, 0);
      t.Maximize = true;
      t.MaxValues = values;
      int best = -1;
      for (const TConfig& c : configs)
        if (Meets(t, c.Wins, c.Values, 1)) {
          int weakest = f * f;
          for (int d = 0; d < n; ++d) weakest = std::min(weakest, c.Wins[d * n + (d + 1) % n]);
          best = std::max(best, weakest);
        }
      const TDesignResult r = RunDesign(Request(t, true, TDesignMethod::Auto));
      EXPECT_EQ(r.Best, best);
      if (best < 0) {
        EXPECT_TRUE(r.Complete);
        EXPECT_EQ(r.Listed, 0u);
        continue;
      }
      EXPECT_EQ(r.Bound, best);
      EXPECT_TRUE(r.Complete);
      EXPECT_EQ(r.Words.size(), DistinctSets(t, configs, best, true));
      for (const TWord& word : r.Words) {
        EXPECT_LE(WordRuns(word), values);
        ExpectChecked(t, word, best);
      }
    }
  }
}

}  // namespace
