// One block-form annealing chain on a Paley tournament, for tuning the
// schedule: the energy every few seconds, and when it reached 0.
//   taskset -c 0 build/dev/bench/block_anneal_bench P F [--hot T] [--cold T] [--seconds S]
//     [--reach D] [--seed N] [--down] [--from F0]
// Each level is one round cooled from --hot to --cold over --seconds. --down starts at
// F + 2 * 8 (or --from F0) and goes down by two orders at a time (DropTwoOrders) on success.
#include "TBlockAnneal.h"
#include "TournamentDesign.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int p = std::atoi(argv[1]);
  int faces = std::atoi(argv[2]);
  double hot = 3.0, cold = 0.1, seconds = 60;
  int reach = 32, levels = 0, top = 0;
  std::uint64_t seed = 1;
  for (int k = 3; k < argc; ++k) {
    const std::string a = argv[k];
    const char* v = k + 1 < argc ? argv[k + 1] : "0";
    if (a == "--hot")
      hot = std::atof(v), ++k;
    else if (a == "--cold")
      cold = std::atof(v), ++k;
    else if (a == "--seconds")
      seconds = std::atof(v), ++k;
    else if (a == "--reach")
      reach = std::atoi(v), ++k;
    else if (a == "--seed")
      seed = std::strtoull(v, nullptr, 10), ++k;
    else if (a == "--down")
      levels = 8;
    else if (a == "--from")
      top = std::atoi(v), ++k;
  }
  std::string error;
  const auto t = PaleyTournament(p, error);
  if (!t) return 2;
  TAnnealRandom random(seed);
  const std::atomic<bool> stop{false};
  using TClock = std::chrono::steady_clock;
  const auto start = TClock::now();
  const auto since = [&] { return std::chrono::duration<double>(TClock::now() - start).count(); };
  std::vector<std::vector<int>> warm;
  if (top > 0) levels = (top - faces) / 2;
  for (int f = faces + 2 * levels; f >= faces; f -= 2) {
    TBlockAnneal anneal(*t, f);
    if (warm.empty())
      anneal.RandomOrders(random);
    else
      anneal.SetOrders(warm);
    std::printf("F %d start energy %lld at %.1f s\n", f, anneal.Energy(), since());
    TBlockSchedule s;
    s.Hot = hot;
    s.Cold = cold;
    s.Reach = reach;
    // The temperature follows the level's time, constant within a call.
    const double began = since();
    bool found = anneal.Energy() == 0;
    long long best = anneal.Energy();
    std::uint64_t moves = 0;
    while (!found && since() - began < seconds) {
      const double phase = (since() - began) / seconds;
      s.Hot = s.Cold = hot * std::pow(cold / hot, phase);
      found = anneal.Run(random, s, 1u << 20, stop);
      moves += 1u << 20;
      best = std::min(best, anneal.Energy());
      static double last = 0;
      if (since() - last > 10) {
        last = since();
        std::printf("  %.1f s energy %lld best %lld\n", since(), anneal.Energy(), best);
        std::fflush(stdout);
      }
    }
    std::string why;
    const bool ok = found && RealizesTournament(BlockFormSet(anneal.Orders()), *t, why);
    std::printf("F %d %s at %.1f s (%.1f M moves/s) best %lld exact %d\n", f,
                found ? (ok ? "FOUND" : "FOUND NOT REALIZED") : "not found", since(),
                static_cast<double>(moves) / std::max(1e-9, since() - began) / 1e6, best,
                anneal.CountsExact() ? 1 : 0);
    std::fflush(stdout);
    if (!found) return 1;
    warm = DropTwoOrders(anneal.Orders(), *t);
  }
  return 0;
}
