// The check of one set: whole checks of the Grime dice and of twelve dice of
// thirty faces (values up to 999) with sums up to five throws, timed as the
// median of repeated runs. The yardstick, in the same run, counts the pairs
// of the sums throw by throw where that can finish (sums of two and three).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "CheckDice.h"
#include "FamousSets.h"

namespace {

using TClock = std::chrono::steady_clock;

template <typename F>
double MedianSeconds(int rounds, F&& run) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const auto start = TClock::now();
    run();
    times.push_back(std::chrono::duration<double>(TClock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Every throw of k copies of each die, compared one by one.
TPairCounts PairsThrowByThrow(const std::vector<int>& a, const std::vector<int>& b, int k) {
  const auto sums = [k](const std::vector<int>& faces) {
    std::vector<int> all = {0};
    for (int copy = 0; copy < k; ++copy) {
      std::vector<int> next;
      for (const int s : all)
        for (const int f : faces) next.push_back(s + f);
      all = std::move(next);
    }
    return all;
  };
  const std::vector<int> sa = sums(a), sb = sums(b);
  TPairCounts c;
  for (const int x : sa)
    for (const int y : sb) {
      c.Wins += x > y;
      c.Ties += x == y;
      c.Losses += x < y;
    }
  return c;
}

std::uint64_t Checksum(const TCheckResult& r) {
  std::uint64_t sum = r.CycleTotal;
  for (const TSumReport& s : r.Sums)
    for (const TPairCounts& c : s.Table.Cells) sum += c.Wins;
  return sum;
}

void Case(const char* title, const TDiceSet& set, std::vector<int> ks, int rounds, int baselineK) {
  TCheckOptions options;
  options.SumCopies = std::move(ks);
  std::uint64_t check = 0;
  const double core = MedianSeconds(rounds, [&] { check += Checksum(CheckDice(set, options)); });
  std::printf("%-52s %10.3f ms", title, core * 1e3);
  if (baselineK > 0) {
    // The same sums counted throw by throw, every ordered pair of dice.
    bool same = true;
    const TCheckResult r = CheckDice(set, options);
    const double base = MedianSeconds(rounds > 5 ? 5 : rounds, [&] {
      for (int a = 0; a < set.Count(); ++a)
        for (int b = 0; b < set.Count(); ++b) {
          const TPairCounts c = PairsThrowByThrow(set.Dice[a].Faces, set.Dice[b].Faces, baselineK);
          for (const TSumReport& s : r.Sums)
            if (s.Table.K == baselineK) same = same && s.Table.At(a, b) == c;
        }
    });
    std::printf("   sums of %d throw by throw: %10.3f ms (%.0f times the whole check)%s", baselineK,
                base * 1e3, base / core, same ? "" : "  DIFFERENT COUNTS");
  }
  std::printf("   [%llu]\n", static_cast<unsigned long long>(check % 1000));
}

}  // namespace

int main() {
  std::string error;
  TDiceSet grime = *ParseDiceSet(FamousSets()[1].Dice, error);
  Case("Grime dice, sums k = 2 and 3", grime, {2, 3}, 201, 3);

  std::mt19937 random(2026);
  std::uniform_int_distribution<int> face(0, 999);
  TDiceSet twelve;
  for (int d = 0; d < 12; ++d) {
    TDie die{DefaultDieName(d), {}};
    for (int f = 0; f < 30; ++f) die.Faces.push_back(face(random));
    twelve.Dice.push_back(die);
  }
  Case("12 dice x 30 faces (0..999), one die each", twelve, {}, 51, 0);
  Case("12 dice x 30 faces (0..999), sums k = 2", twelve, {2}, 51, 2);
  Case("12 dice x 30 faces (0..999), sums k = 2 to 5", twelve, {2, 3, 4, 5}, 51, 0);

  // Every die beating every other under at least 0: 1.1e8 cycles to count.
  TCheckOptions all;
  all.Rule.Kind = TBeatRuleKind::AtLeast;
  all.SumCopies.clear();
  const double dense = MedianSeconds(21, [&] { CheckDice(twelve, all); });
  const TCheckResult r = CheckDice(twelve, all);
  std::printf("%-52s %10.3f ms   %llu cycles counted, %zu listed\n",
              "12 dice, at-least:0 (every die beats every other)", dense * 1e3,
              static_cast<unsigned long long>(r.CycleTotal), r.Cycles.size());
  return 0;
}
