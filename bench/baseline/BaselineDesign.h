// The straightforward design search the benchmarks measure against: a
// branch-and-bound over words with the per-link bound alone (a link's wins
// grow at most by the winner's remaining faces times the loser's faces), no
// symmetry broken, one thread, asked for each count from the limit
// 1 - 1/(4 cos^2(pi/(n+2))) downward until one is reached.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

struct TBaselineDesign {
  int Best = -1;        // the best weakest link, -1 when stopped first
  bool Proved = false;  // every count above Best was refuted
  std::uint64_t Nodes = 0;
  std::vector<std::uint8_t> Word;
};

TBaselineDesign BaselineStrongestCycle(int dice, int faces, const std::atomic<bool>& stop);
