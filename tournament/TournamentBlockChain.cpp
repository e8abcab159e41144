#include "TournamentBlockChain.h"

#include "TBlockAnneal.h"

#include <algorithm>
#include <cmath>

bool PreferBlockForm(int dice, int faces) {
  return dice >= kBlockFromDice && faces % 2 == 1 && faces <= kMaxBlockFaces;
}

namespace {

using TClock = std::chrono::steady_clock;

// The measured schedule (block_anneal_bench, one chain a run): cooled from
// 0.5 to 0.1 orders over the level's time, a tenth of the moves carrying a
// die across 2 to 32 others (P103 at 19 found in 43 s, P331 at 61 in 86 s;
// with neighbour swaps only, 60 s and 218 s or not at all); past 300 dice,
// longer moves, since a die must travel far in an order.
TBlockSchedule Schedule(int dice) {
  TBlockSchedule s;
  s.Hot = 0.5;
  s.Cold = 0.1;
  s.Long = dice >= 300 ? 0.3 : 0.1;
  s.Reach = dice >= 600 ? 200 : 32;
  return s;
}

}  // namespace

bool RunBlockChain(const TTournament& t, int faces, const std::vector<std::vector<int>>* warm,
                   std::uint64_t seed, double seconds, TClock::time_point until,
                   const std::atomic<bool>& stop, std::vector<std::vector<int>>& orders) {
  TAnnealRandom random(seed);
  TBlockAnneal anneal(t, faces);
  if (warm && static_cast<int>(warm->size()) >= faces)
    anneal.SetOrders(*warm);
  else
    anneal.RandomOrders(random);
  TBlockSchedule schedule = Schedule(t.Count());
  const double hot = schedule.Hot, cold = schedule.Cold;
  // Rounds of 1, 2, 4, ... seconds up to the level's time (at most 20
  // minutes): a warm start a few orders short is done in the first ones,
  // while a far one needs a slow cooling; each round starts hot again from
  // where the last one ended.
  const double longest = std::clamp(seconds, 1.0, 1200.0);
  double round = std::min(1.0, longest);
  TClock::time_point roundStart = TClock::now();
  bool found = anneal.Energy() == 0;
  while (!found && !stop.load() && TClock::now() < until) {
    double elapsed = std::chrono::duration<double>(TClock::now() - roundStart).count();
    if (elapsed >= round) {
      roundStart = TClock::now();
      round = std::min(2 * round, longest);
      elapsed = 0;
    }
    // Constant within a call of about 20 to 80 ms: the cooling follows the clock.
    schedule.Hot = schedule.Cold = hot * std::pow(cold / hot, elapsed / round);
    found = anneal.Run(random, schedule, 1u << 20, stop);
  }
  if (found) orders = anneal.Orders();
  return found;
}
