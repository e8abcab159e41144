// Paces a long loop of a run: it counts the work done and yields once enough
// has been done since the last yield, so that Stop (or a window's events) is
// answered within milliseconds however large the graph.
#pragma once

#include <cstdint>

#include "TRunState.h"

// About a few milliseconds of the cheapest steps (one edge looked at).
inline constexpr std::int64_t kWorkBetweenYields = std::int64_t{1} << 21;

class TWorkPacer {
 public:
  explicit TWorkPacer(const TRunState& state) : State(state) {}

  // Adds `work` steps; false once the run is to stop (tested at each yield).
  bool Go(std::int64_t work = 1) {
    Done += work;
    if (Done < kWorkBetweenYields) return true;
    Done = 0;
    State.Yield();
    return State.Going();
  }

 private:
  const TRunState& State;
  std::int64_t Done = 0;
};
