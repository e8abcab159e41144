// The closed chains of a beats relation on at most 12 dice: every cycle
// counted exactly by a dynamic program over subsets, and the first ones
// listed without walking dead ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
// At most 12 dice. Lists at most `listLimit` cycles.
TCycleSearchResult FindCycles(const std::vector<std::uint32_t>& beats, std::size_t listLimit);
