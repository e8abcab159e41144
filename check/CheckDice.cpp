#include "CheckDice.h"

#include <algorithm>
#include <bit>

#include "CycleSearch.h"

namespace {

__extension__ typedef unsigned __int128 u128;

std::uint32_t BeatsMask(const TPairTable& table, int a) {
  std::uint32_t mask = 0;
  for (int b = 0; b < table.N; ++b)
    if (b != a && table.BeatsAt(a, b)) mask |= 1u << b;
  return mask;
}

void MarkBeats(TPairTable& table, const TBeatRule& rule) {
  table.Beats.assign(table.Cells.size(), false);
  for (int a = 0; a < table.N; ++a) {
    for (int b = 0; b < table.N; ++b) {
      const TPairCounts& c = table.At(a, b);
      table.Beats[static_cast<std::size_t>(a) * table.N + b] = rule.Beats(c.Wins, c.Ties, c.Losses);
    }
  }
}

TPairTable OneDieTable(const TDiceSet& set, const TBeatRule& rule) {
  TPairTable table;
  table.N = set.Count();
  table.Cells.resize(static_cast<std::size_t>(table.N) * table.N);
  for (int a = 0; a < table.N; ++a)
    for (int b = 0; b < table.N; ++b)
      table.Cells[static_cast<std::size_t>(a) * table.N + b] =
          PairCounts(set.Dice[a].Faces, set.Dice[b].Faces);
  MarkBeats(table, rule);
  return table;
}

// `sums` holds each die's sum of k throws.
TPairTable SumTable(const std::vector<TSumDistribution>& sums, const TBeatRule& rule, int k) {
  TPairTable table;
  table.K = k;
  table.N = static_cast<int>(sums.size());
  table.Cells.resize(static_cast<std::size_t>(table.N) * table.N);
  for (int a = 0; a < table.N; ++a)
    for (int b = 0; b < table.N; ++b)
      table.Cells[static_cast<std::size_t>(a) * table.N + b] = *PairCounts(sums[a], sums[b]);
  MarkBeats(table, rule);
  return table;
}

TLinkFate FateOf(const TPairTable& sums, int a, int b) {
  if (sums.BeatsAt(a, b)) return TLinkFate::Holds;
  if (sums.BeatsAt(b, a)) return TLinkFate::Reverses;
  const TPairCounts& c = sums.At(a, b);
  return c.Wins == c.Losses ? TLinkFate::Ties : TLinkFate::Lapses;
}

TCycle MakeCycle(const TPairTable& table, std::vector<int> dice) {
  TCycle cycle;
  cycle.Dice = std::move(dice);
  const int length = static_cast<int>(cycle.Dice.size());
  for (int i = 0; i < length; ++i) {
    const TPairCounts& link = table.At(cycle.Dice[i], cycle.Dice[(i + 1) % length]);
    if (i == 0 || CompareWinShare(link, cycle.Weakest) < 0) {
      cycle.Weakest = link;
      cycle.WeakestLink = i;
    }
  }
  return cycle;
}

std::vector<TPlayersCheck> CheckPlayers(const TPairTable& table, std::vector<int> ms) {
  const int n = table.N;
  if (ms.empty())
    for (int m = 2; m <= n - 1; ++m) ms.push_back(m);
  std::vector<std::uint32_t> beats(static_cast<std::size_t>(n));
  for (int a = 0; a < n; ++a) beats[a] = BeatsMask(table, a);
  std::vector<TPlayersCheck> checks;
  for (const int m : ms) {
    TPlayersCheck check;
    check.M = m;
    // The opponents' m - 1 dice, every choice in the set's order: the
    // combinations in rising lexicographic order.
    const int chosen = m - 1;
    std::vector<int> dice(static_cast<std::size_t>(chosen));
    for (int i = 0; i < chosen; ++i) dice[i] = i;
    while (true) {
      std::uint32_t mask = 0;
      for (const int d : dice) mask |= 1u << d;
      bool answered = false;
      for (int d = 0; d < n && !answered; ++d)
        answered = (mask >> d & 1u) == 0 && (beats[d] & mask) == mask;
      if (!answered) {
        check.Ok = false;
        check.Counterexample = dice;
        break;
      }
      int i = chosen - 1;
      while (i >= 0 && dice[i] == n - chosen + i) --i;
      if (i < 0) break;
      ++dice[i];
      for (int j = i + 1; j < chosen; ++j) dice[j] = dice[j - 1] + 1;
    }
    checks.push_back(std::move(check));
  }
  return checks;
}

}  // namespace

const char* LinkFateName(TLinkFate fate) {
  switch (fate) {
    case TLinkFate::Holds:
      return "holds";
    case TLinkFate::Reverses:
      return "reverses";
    case TLinkFate::Ties:
      return "ties";
    case TLinkFate::Lapses:
      return "lapses";
  }
  return "";
}

std::string CheckProblem(const TDiceSet& set, const TCheckOptions& options) {
  if (std::string problem = DiceSetProblem(set); !problem.empty()) return problem;
  if (options.Rule.Kind == TBeatRuleKind::MinProb)
    return "the check takes the exact rules only: more-wins, over-half or at-least:P";
  for (const int k : options.SumCopies) {
    if (k < 2 || k > kMaxSumCopies)
      return "sums of " + std::to_string(k) + " dice: k must be 2 to " +
             std::to_string(kMaxSumCopies);
    // The most throws two dice of the set can make against each other.
    std::size_t most = 0, next = 0;
    for (const TDie& die : set.Dice) {
      const std::size_t faces = die.Faces.size();
      if (faces > most) {
        next = most;
        most = faces;
      } else if (faces > next) {
        next = faces;
      }
    }
    u128 pairs = 1;
    bool fits = true;
    for (int copy = 0; copy < k && fits; ++copy) {
      pairs *= static_cast<u128>(most) * next;
      fits = pairs <= static_cast<u128>(~std::uint64_t{0});
    }
    if (!fits)
      return "sums of " + std::to_string(k) + " dice: a die of " + std::to_string(most) +
             " faces against one of " + std::to_string(next) + " makes (" + std::to_string(most) +
             " x " + std::to_string(next) + ")^" + std::to_string(k) +
             " pairs of throws, more than a 64-bit count holds; take a smaller k";
  }
  for (const int m : options.Players) {
    if (m < 2 || m > set.Count() - 1)
      return std::to_string(m) + " players: with " + std::to_string(set.Count()) +
             " dice there can be 2 to " + std::to_string(set.Count() - 1);
  }
  return {};
}

TCheckResult CheckDice(const TDiceSet& set, const TCheckOptions& options) {
  TCheckResult result;
  result.Problem = CheckProblem(set, options);
  if (!result.Problem.empty()) return result;
  result.Set = set;
  result.Rule = options.Rule;
  result.Pairs = OneDieTable(set, options.Rule);
  const int n = set.Count();

  std::vector<std::uint32_t> beats(static_cast<std::size_t>(n));
  for (int a = 0; a < n; ++a) beats[a] = BeatsMask(result.Pairs, a);
  TCycleSearchResult cycles = FindCycles(beats, options.CycleListLimit);
  for (std::vector<int>& dice : cycles.Listed)
    result.Cycles.push_back(MakeCycle(result.Pairs, std::move(dice)));
  result.CycleCounts = std::move(cycles.CountByLength);
  result.CycleTotal = cycles.Total;
  result.AllCyclesListed = cycles.AllListed;
  result.CycleThroughEveryDie = result.CycleCounts[static_cast<std::size_t>(n)] > 0;

  for (int d = 0; d < n; ++d) {
    TAnswerRow row;
    row.Die = d;
    for (int y = 0; y < n; ++y)
      if (y != d && result.Pairs.BeatsAt(y, d)) row.BeatenBy.push_back(y);
    std::stable_sort(row.BeatenBy.begin(), row.BeatenBy.end(), [&](int x, int y) {
      return CompareWinShare(result.Pairs.At(x, d), result.Pairs.At(y, d)) > 0;
    });
    result.Answers.push_back(std::move(row));
  }

  std::vector<int> ks = options.SumCopies;
  std::sort(ks.begin(), ks.end());
  ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
  // Each die's sum grows throw by throw from one k to the next; CheckProblem
  // made sure that every count fits.
  std::vector<TSumDistribution> sums(static_cast<std::size_t>(n), TSumDistribution{{1}, 1});
  int thrown = 0;
  for (const int k : ks) {
    for (; thrown < k; ++thrown)
      for (int d = 0; d < n; ++d) AddThrow(sums[d], set.Dice[d].Faces);
    TSumReport report;
    report.Table = SumTable(sums, options.Rule, k);
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b)
        if (a != b && result.Pairs.BeatsAt(a, b))
          report.Links.push_back({a, b, FateOf(report.Table, a, b)});
    result.Sums.push_back(std::move(report));
  }
  result.Players = CheckPlayers(result.Pairs, options.Players);
  return result;
}

const TCycle* LongestCycle(const TCheckResult& result) {
  return result.Cycles.empty() ? nullptr : &result.Cycles.front();
}

bool CycleHasLink(const TCycle& cycle, int a, int b) {
  const std::size_t length = cycle.Dice.size();
  for (std::size_t i = 0; i < length; ++i)
    if (cycle.Dice[i] == a && cycle.Dice[(i + 1) % length] == b) return true;
  return false;
}
