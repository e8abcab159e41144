// Sets of many dice checked exactly: 1163 dice of 185 faces (every pair
// counted), and the players' game on Paley sets (19 dice and 4 players, 67
// and 5, 331 and 6), each with the symmetry the check proves and without it.
// Yardsticks in the same run: the pairs counted face by face, and the
// players' game tried choice by choice with every die, as the check did
// when it took 12 dice. Last, how soon a stop ends a long game. `--quick`
// leaves out the whole run of 331 dice without the symmetry.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "CheckDice.h"
#include "TTournament.h"
#include "TournamentDesign.h"

namespace {

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

TDiceSet RandomOrders(int n, int faces, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::vector<int>> orders(static_cast<std::size_t>(faces));
  for (auto& order : orders) {
    order.resize(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
  }
  return BlockFormSet(orders);
}

// P_p in block form from the orders x -> s x + t (mod p), s a nonzero
// square, t any residue: p (p - 1) / 2 faces. Die a beats die b in the
// orders of one s by (p - d) to d, d = s (a - b) mod p; summed over the
// squares that favours a exactly when a - b is a square, for p = 3 mod 4.
TDiceSet AffinePaleySet(int p) {
  std::vector<std::vector<int>> orders;
  for (int s = 1; s < p; ++s) {
    bool square = false;
    for (int x = 1; x < p && !square; ++x) square = x * x % p == s;
    if (!square) continue;
    for (int t = 0; t < p; ++t) {
      std::vector<int> order(static_cast<std::size_t>(p));
      for (int x = 0; x < p; ++x) order[static_cast<std::size_t>((s * x + t) % p)] = x;
      orders.push_back(std::move(order));
    }
  }
  return BlockFormSet(orders);
}

TDiceSet PaleySet(int p) {
  std::string error;
  TTournamentRequest request;
  request.Tournament = *PaleyTournament(p, error);
  return DesignTournament(request).Set;
}

bool BeatsArePaley(const TCheckResult& r, int p) {
  std::string error;
  const TTournament t = *PaleyTournament(p, error);
  for (int a = 0; a < p; ++a)
    for (int b = 0; b < p; ++b)
      if (a != b && r.Pairs.BeatsAt(a, b) != t.Beats(a, b)) return false;
  return true;
}

// The game tried as the check did for 12 dice: every choice in
// lexicographic order, every die tried against it.
bool PlayersChoiceByChoice(const TPairTable& table, int m, std::vector<int>& counterexample) {
  const int n = table.N, c = m - 1;
  std::vector<int> dice(static_cast<std::size_t>(c));
  std::iota(dice.begin(), dice.end(), 0);
  while (true) {
    bool answered = false;
    for (int d = 0; d < n && !answered; ++d) {
      if (std::find(dice.begin(), dice.end(), d) != dice.end()) continue;
      answered = std::all_of(dice.begin(), dice.end(), [&](int x) { return table.BeatsAt(d, x); });
    }
    if (!answered) {
      counterexample = dice;
      return false;
    }
    int i = c - 1;
    while (i >= 0 && dice[i] == n - c + i) --i;
    if (i < 0) return true;
    ++dice[i];
    for (int j = i + 1; j < c; ++j) dice[j] = dice[j - 1] + 1;
  }
}

std::string Dice(const std::vector<int>& dice) {
  std::string text;
  for (const int d : dice) text += (text.empty() ? "" : ",") + std::to_string(d);
  return text;
}

void Players(const char* title, const TDiceSet& set, int m, TPlayersSymmetry symmetry,
             bool yardstick) {
  TCheckOptions options;
  options.SumCopies.clear();
  options.Players = {m};
  options.Symmetry = symmetry;
  const auto start = TClock::now();
  const TCheckResult r = CheckDice(set, options);
  const double whole = Since(start);
  const TPlayersCheck& p = r.Players.front();
  std::printf("%-44s %9.3f s  %s", title, whole,
              p.Ok ? "yes" : ("no: " + Dice(p.Counterexample)).c_str());
  std::printf("  (%llu choices%s%s)", static_cast<unsigned long long>(p.Choices),
              p.Fixed ? ", symmetry " : "", p.Symmetry.c_str());
  if (yardstick) {
    std::vector<int> counterexample;
    const auto base = TClock::now();
    const bool ok = PlayersChoiceByChoice(r.Pairs, m, counterexample);
    const double plain = Since(base);
    const bool same = ok == p.Ok && (ok || counterexample == p.Counterexample);
    std::printf("  choice by choice: %.3f s%s", plain, same ? "" : "  DIFFERENT ANSWER");
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;

  // 1163 dice of 185 faces, values 1 to 215,155: every pair counted.
  const TDiceSet big = RandomOrders(1163, 185, 26);
  for (const unsigned threads : {1u, 0u}) {
    TCheckOptions options;
    options.Threads = threads;
    const auto start = TClock::now();
    const TCheckResult r = CheckDice(big, options);
    const double seconds = Since(start);
    std::uint64_t beats = 0;
    for (int a = 0; a < r.Count(); ++a)
      for (int b = 0; b < r.Count(); ++b) beats += a != b && r.Pairs.BeatsAt(a, b);
    std::printf("1163 dice x 185 faces, whole check, %s %9.3f s  %llu links, %zu players' games\n",
                threads == 1 ? "1 thread " : "every CPU", seconds,
                static_cast<unsigned long long>(beats), r.Players.size());
    if (threads != 1) continue;
    // The yardstick on the first 200 dice: every face against every face.
    const int first = 200;
    bool same = true;
    const auto base = TClock::now();
    for (int a = 0; a < first; ++a)
      for (int b = 0; b < first; ++b)
        same = same && PairCounts(big.Dice[a].Faces, big.Dice[b].Faces) == r.Pairs.At(a, b);
    const double plain = Since(base);
    std::printf("  face by face, the first %d dice's pairs: %.3f s, %.0f s for all%s\n", first,
                plain, plain * (1163.0 * 1163.0) / (first * first),
                same ? " (same counts)" : "  DIFFERENT COUNTS");
  }

  const TDiceSet p19 = PaleySet(19), p67 = PaleySet(67), p331 = AffinePaleySet(331);
  for (const auto& [set, p] : {std::pair{&p19, 19}, {&p67, 67}, {&p331, 331}}) {
    TCheckOptions plain;
    plain.SumCopies.clear();
    plain.Players = {2};
    const auto start = TClock::now();
    const TCheckResult r = CheckDice(*set, plain);
    std::printf("P%d: %zu faces a die, pairs counted in %.3f s, the beats are P%d's: %s\n", p,
                set->Dice.front().Faces.size(), Since(start), p,
                BeatsArePaley(r, p) ? "yes" : "NO");
  }
  Players("P19, 4 players, with the symmetry", p19, 4, TPlayersSymmetry::Always, true);
  Players("P19, 4 players, without", p19, 4, TPlayersSymmetry::Never, false);
  Players("P19, 5 players, with the symmetry", p19, 5, TPlayersSymmetry::Always, true);
  Players("P67, 5 players, with the symmetry", p67, 5, TPlayersSymmetry::Always, true);
  Players("P67, 5 players, without", p67, 5, TPlayersSymmetry::Never, false);
  Players("P67, 6 players, with the symmetry", p67, 6, TPlayersSymmetry::Always, false);
  Players("P67, 6 players, without", p67, 6, TPlayersSymmetry::Never, true);
  Players("P331, 6 players, with the symmetry", p331, 6, TPlayersSymmetry::Always, false);
  Players("P331, 7 players, with the symmetry", p331, 7, TPlayersSymmetry::Always, false);
  if (!quick) Players("P331, 6 players, without", p331, 6, TPlayersSymmetry::Never, false);

  // A stop asked for 3 s into the run (the pairs take about 2 of them):
  // how long the game takes to end after it.
  TCheckOptions options;
  options.SumCopies.clear();
  options.Players = {6};
  options.Symmetry = TPlayersSymmetry::Never;
  std::mutex mutex;
  const auto start = TClock::now();
  TClock::time_point asked{};
  bool stop = false;
  options.Stopped = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    if (!stop && Since(start) > 3.0) {
      stop = true;
      asked = TClock::now();
    }
    return stop;
  };
  const TCheckResult stopped = CheckDice(p331, options);
  std::printf("P331, 6 players, without, stopped at 3 s: %s %.1f ms after the stop\n",
              stopped.Stopped ? "ended" : "NOT STOPPED, ended",
              std::chrono::duration<double>(TClock::now() - asked).count() * 1e3);
  return 0;
}
