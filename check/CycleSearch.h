// The closed chains of a beats relation on a few dice: every cycle counted
// exactly by a dynamic program over subsets, and the first ones listed
// without walking dead ends. Time and memory grow as 2^n x n (the check
// takes it to kMaxCycleDice, chosen by measurement).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the masks and the counts can take: a path count of (n - 1)! fits 64
// bits up to 21 dice, and a subset size must be a bit of 32.
inline constexpr int kMaxCycleSearchDice = 21;

struct TCycleSearchResult {
  // CountByLength[L]: the cycles of L dice (index 0 and 1 stay 0).
  std::vector<std::uint64_t> CountByLength;
  std::uint64_t Total = 0;
  // Longest first; within a length in the order of the dice, each cycle
  // written from its first die in that order.
  std::vector<std::vector<int>> Listed;
  bool AllListed = true;
};

// Beats[a] has bit b set when die a beats die b; a die's own bit is ignored.
// At most kMaxCycleSearchDice dice. Lists at most `listLimit` cycles.
TCycleSearchResult FindCycles(const std::vector<std::uint32_t>& beats, std::size_t listLimit);
