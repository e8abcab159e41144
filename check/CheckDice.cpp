#include "CheckDice.h"

#include <algorithm>
#include <bit>

#include "BeatRows.h"
#include "BeatsSymmetry.h"
#include "CycleSearch.h"
#include "PlayersGame.h"
#include "StrongComponents.h"
#include "TWorkerPool.h"

namespace {

__extension__ typedef unsigned __int128 u128;

// Why the pairs of throws of k copies of two dice of the set could pass a
// 64-bit count ("a die of 30 faces against one of 30 makes (30 x 30)^7
// pairs of throws, more than a 64-bit count holds"); empty when they fit.
std::string SumsFit(const TDiceSet& set, int k) {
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
  if (fits) return {};
  return "a die of " + std::to_string(most) + " faces against one of " + std::to_string(next) +
         " makes (" + std::to_string(most) + " x " + std::to_string(next) + ")^" +
         std::to_string(k) + " pairs of throws, more than a 64-bit count holds";
}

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

// Up to this many faces on both dice every face meets every face (the
// compiler makes it a few vector steps); past it the faces are sorted once
// and each pair is one merge.
constexpr std::size_t kDirectFaces = 48;

// Below this many steps of pair counting (face meets face, or a merge's
// step) one thread is quicker than starting more.
constexpr std::uint64_t kStepsPerThread = std::uint64_t{1} << 22;

TPairTable OneDieTable(const TDiceSet& set, const TBeatRule& rule, unsigned threads) {
  TPairTable table;
  table.N = set.Count();
  const std::size_t n = static_cast<std::size_t>(table.N);
  table.Cells.resize(n * n);
  std::uint64_t faces = 0;
  for (const TDie& die : set.Dice) faces += die.Faces.size();
  // Each die meets every die once: about n x (all faces) steps.
  const std::uint64_t steps = static_cast<std::uint64_t>(n) * faces;
  TWorkerPool pool(steps < kStepsPerThread ? 1 : threads);
  std::vector<std::vector<int>> sorted(n);
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t a, unsigned) {
    if (set.Dice[a].Faces.size() <= kDirectFaces) return;
    sorted[a] = set.Dice[a].Faces;
    std::sort(sorted[a].begin(), sorted[a].end());
  });
  // Row a counts a against every b from a on, and b against a is the same
  // pairs seen from the other side; so each cell has one writer.
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t row, unsigned) {
    const std::size_t a = static_cast<std::size_t>(row);
    const std::vector<int>& fa = set.Dice[a].Faces;
    std::vector<int> shortA, shortB;  // a die of few faces, sorted here
    if (sorted[a].empty()) {
      shortA = fa;
      std::sort(shortA.begin(), shortA.end());
    }
    for (std::size_t b = a; b < n; ++b) {
      const std::vector<int>& fb = set.Dice[b].Faces;
      TPairCounts c;
      if (fa.size() <= kDirectFaces && fb.size() <= kDirectFaces) {
        c = PairCounts(fa, fb);
      } else {
        if (sorted[b].empty()) {
          shortB = fb;
          std::sort(shortB.begin(), shortB.end());
        }
        c = SortedPairCounts(sorted[a].empty() ? shortA : sorted[a],
                             sorted[b].empty() ? shortB : sorted[b]);
      }
      table.Cells[a * n + b] = c;
      table.Cells[b * n + a] = c.Swapped();
    }
  });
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

// The m to check when none was asked: 2, 3, ... while the opponents'
// choices stay within kDefaultPlayersChoices (every m for 12 dice or fewer:
// at most 924 choices). Past the first m that does not, none is checked:
// a larger m has more choices until m passes n / 2, and fails whenever a
// smaller m fails (an unanswered choice stays unanswered with more dice).
std::vector<int> DefaultPlayersLeavingOut(int n, std::vector<std::string>& leftOut) {
  std::vector<int> ms;
  int m = 2;
  for (; m <= n - 1 && Choose(n, m - 1) <= kDefaultPlayersChoices; ++m) ms.push_back(m);
  if (m <= n - 1)
    leftOut.push_back("players: " + std::to_string(m) +
                      (m == n - 1 ? "" : " to " + std::to_string(n - 1)) +
                      " not checked unless asked for (" + GroupedNumber(Choose(n, m - 1)) +
                      " choices of dice for " + std::to_string(m) + ")");
  return ms;
}

std::vector<TPlayersCheck> CheckPlayers(const TPairTable& table, const TCheckOptions& options,
                                        std::vector<int> ms, bool& stopped) {
  const int n = table.N;
  const TBeatRows rows(table);
  TBeatsSymmetry symmetry;
  bool symmetryFound = false;
  std::vector<TPlayersCheck> checks;
  for (const int m : ms) {
    const bool wanted =
        options.Symmetry == TPlayersSymmetry::Always ||
        (options.Symmetry == TPlayersSymmetry::Auto && Choose(n, m - 1) > (std::uint64_t{1} << 16));
    if (wanted && !symmetryFound) {
      symmetry = FindBeatsSymmetry(rows);
      symmetryFound = true;
    }
    TPlayersRun run;
    run.Threads = options.Threads;
    run.Stopped = options.Stopped;
    run.Symmetry = wanted ? &symmetry : nullptr;
    const TPlayersAnswer answer = PlayersGame(rows, m, run);
    TPlayersCheck check;
    check.M = m;
    check.Ok = answer.Ok;
    check.Stopped = answer.Stopped;
    check.Counterexample = answer.Counterexample;
    check.Choices = answer.Choices;
    check.Fixed = answer.Fixed;
    if (answer.Fixed > 0) check.Symmetry = symmetry.Text();
    checks.push_back(std::move(check));
    if (answer.Stopped) {
      stopped = true;
      break;
    }
  }
  return checks;
}

// The k of the sums that are worked out; the others go to `leftOut` with
// the reason. A k that cannot be counted in 64 bits is only left out here:
// CheckProblem refuses it first when it was asked for. A die's sums of k
// are held densely when they span at most kMaxSumSpread values, else
// sparsely when the sums that can come up, at most C(D + k - 1, k) for D
// distinct faces, number at most kMaxSumSpread too; `sparse` tells whether
// any die needs the sparse form (then every die takes it).
std::vector<int> SumsToWork(const TDiceSet& set, const TCheckOptions& options,
                            std::vector<std::string>* leftOut, bool& sparse) {
  sparse = false;
  std::vector<int> ks = options.SumCopies;
  std::sort(ks.begin(), ks.end());
  ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
  if (ks.empty()) return ks;
  const int n = set.Count();
  if (n > kMaxSumDice) {
    if (leftOut)
      leftOut->push_back("sums: " + std::to_string(n) + " dice, worked out for up to " +
                         std::to_string(kMaxSumDice));
    return {};
  }
  std::vector<int> kept;
  for (const int k : ks) {
    std::string why;
    bool wide = false;
    for (int d = 0; d < n && why.empty(); ++d) {
      std::vector<int> faces = set.Dice[d].Faces;
      std::sort(faces.begin(), faces.end());
      const std::int64_t spread = static_cast<std::int64_t>(k) * (faces.back() - faces.front()) + 1;
      if (spread <= kMaxSumSpread) continue;
      wide = true;
      const int distinct =
          static_cast<int>(std::unique(faces.begin(), faces.end()) - faces.begin());
      const std::uint64_t sums = Choose(distinct + k - 1, k);
      if (sums > static_cast<std::uint64_t>(kMaxSumSpread))
        why = "sums of " + std::to_string(k) + ": those of " + set.Dice[d].Name + " spread over " +
              GroupedNumber(static_cast<std::uint64_t>(spread)) + " values and can take " +
              GroupedNumber(sums) + " of them, worked out for up to " +
              GroupedNumber(kMaxSumSpread);
    }
    if (why.empty() && !SumsFit(set, k).empty())
      why = "sums of " + std::to_string(k) + ": " + SumsFit(set, k);
    if (why.empty()) {
      kept.push_back(k);
      sparse = sparse || wide;
    } else if (leftOut) {
      leftOut->push_back(why);
    }
  }
  return kept;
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
    if (options.SumsAsked && set.Count() <= kMaxSumDice) {
      if (std::string why = SumsFit(set, k); !why.empty())
        return "sums of " + std::to_string(k) + " dice: " + why + "; take a smaller k";
    }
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
  result.Pairs = OneDieTable(set, options.Rule, options.Threads);
  const int n = set.Count();

  if (n <= kMaxCycleDice) {
    std::vector<std::uint32_t> beats(static_cast<std::size_t>(n));
    for (int a = 0; a < n; ++a) beats[a] = BeatsMask(result.Pairs, a);
    TCycleSearchResult cycles = FindCycles(beats, options.CycleListLimit);
    for (std::vector<int>& dice : cycles.Listed)
      result.Cycles.push_back(MakeCycle(result.Pairs, std::move(dice)));
    result.CycleCounts = std::move(cycles.CountByLength);
    result.CycleTotal = cycles.Total;
    result.AllCyclesListed = cycles.AllListed;
    result.CycleThroughEveryDie = result.CycleCounts[static_cast<std::size_t>(n)] > 0;
    result.CycleExists = result.CycleTotal > 0;
  } else {
    result.CyclesCounted = false;
    const TCycleShape shape = CycleShape(TBeatRows(result.Pairs));
    result.CycleExists = shape.Exists;
    result.CycleThroughEveryDie = shape.ThroughEveryDie == TEveryDieCycle::Yes;
    result.EveryDieCycleKnown = shape.ThroughEveryDie != TEveryDieCycle::Unknown;
    result.LeftOut.push_back("cycles: " + std::to_string(n) + " dice, counted for up to " +
                             std::to_string(kMaxCycleDice));
  }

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

  bool sparse = false;
  const std::vector<int> ks = SumsToWork(set, options, &result.LeftOut, sparse);
  // Each die's sum grows throw by throw from one k to the next; SumsToWork
  // made sure that every count fits.
  std::vector<TSumDistribution> sums(static_cast<std::size_t>(n), NoThrow(sparse));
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
  std::vector<int> ms = options.Players;
  if (ms.empty()) ms = DefaultPlayersLeavingOut(n, result.LeftOut);
  result.Players = CheckPlayers(result.Pairs, options, std::move(ms), result.Stopped);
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

std::vector<int> DefaultPlayers(int n) {
  std::vector<std::string> leftOut;
  return DefaultPlayersLeavingOut(n, leftOut);
}
