#include "TournamentBlockChain.h"

#include "TBlockAnneal.h"

#include <algorithm>
#include <cmath>

bool PreferBlockForm(int dice, int faces, int from) {
  return dice >= from && faces % 2 == 1 && faces <= kMaxBlockFaces;
}

namespace {

using TClock = std::chrono::steady_clock;

// The measured schedule (block_anneal_bench, one chain a run; see the
// README): heat-bath moves over a window of 32 places, cooled from 3 to 0.1.
TBlockSchedule Schedule(int dice) {
  TBlockSchedule s;
  s.Hot = 3.0;
  s.Cold = 0.1;
  s.Reach = std::max(32, dice / 18);
  return s;
}

}  // namespace

bool RunBlockChain(const TTournament& t, int faces, const std::vector<std::vector<int>>* warm,
                   std::uint64_t seed, double seconds, TClock::time_point until,
                   const std::atomic<bool>& stop, std::vector<std::vector<int>>& orders) {
  TAnnealRandom random(seed);
  TBlockAnneal anneal(t, faces);
  const bool fromWarm = warm && static_cast<int>(warm->size()) >= faces;
  if (fromWarm)
    anneal.SetOrders(*warm);
  else
    anneal.RandomOrders(random);
  TBlockSchedule schedule = Schedule(t.Count());
  // From a set of two orders more, hot enough to move but not to forget it
  // (P331 on 4 threads reached 63 faces in 56 s starting warm chains at 0.6,
  // 65 in 90 s at 3).
  // From random orders, one slow cooling over the level's time: a round that
  // starts hot again forgets what the last one found (P1163, a jump to 233
  // faces from random orders in rounds of 1, 2, 4, ... seconds from 3: not
  // found in 10 minutes on 4 threads). Past 600 dice that cooling runs from
  // 1 to 0.08: one chain over 1500 s found P1163 at 185, 183, 181 and 179
  // faces after 1391 to 1409 s, while from 5 to 0.1 it ended 10 orders
  // short at 185.
  if (fromWarm) {
    schedule.Hot = 0.6;
  } else if (t.Count() >= 600) {
    schedule.Hot = 1.0;
    schedule.Cold = 0.08;
  }
  const double hot = schedule.Hot, cold = schedule.Cold;
  // From warm orders, rounds of 1, 2, 4, ... seconds up to the level's time
  // (at most 20 minutes): a start a few orders short is done in the first
  // ones; each round starts hot again from where the last one ended.
  const double longest = std::clamp(seconds, 1.0, fromWarm ? 1200.0 : 7200.0);
  double round = fromWarm ? std::min(1.0, longest) : longest;
  TClock::time_point roundStart = TClock::now();
  bool found = anneal.Energy() == 0;
  while (!found && !stop.load() && TClock::now() < until) {
    double elapsed = std::chrono::duration<double>(TClock::now() - roundStart).count();
    if (elapsed >= round) {
      roundStart = TClock::now();
      round = std::min(2 * round, longest);
      elapsed = 0;
    }
    // Constant within a call of 2^14 moves (under 20 ms in a release build):
    // the cooling follows the clock. With calls of 2^20 moves, a build
    // slowed by the thread sanitizer spent more than a round in one call, so
    // every call began the round again at the hottest and never cooled.
    schedule.Hot = schedule.Cold = hot * std::pow(cold / hot, elapsed / round);
    found = anneal.Run(random, schedule, 1u << 14, stop);
  }
  if (found) orders = anneal.Orders();
  return found;
}
