// What the fixed parts of a branch-and-bound run take, weighed against the
// memory the process may take before the run starts: each thread's stack,
// the tables of refuted states, the sum bound's table and the listing's
// buffer. The tables and the threads only make the search faster: where the
// memory is short they give way, and only what is left must fit.
#pragma once

#include "SystemMemory.h"
#include "TDesignRun.h"

#include <cstddef>
#include <cstdint>

// Sets a listing holds at most, in its reorder buffer and not yet taken.
inline constexpr std::size_t kHeldSets = 1 << 16;
// The smallest table of refuted states worth having (2^16 entries).
inline constexpr int kMemoBitsFloor = 16;

struct TMemoryPlan {
  int MemoBits = 0;  // 0: no tables of refuted states
  bool Sum = false;
  unsigned Threads = 1;
  std::uint64_t Bytes = 0;
  TMemoryLimit Limit;
  bool Fits = true;
};

// A plan for `threads` searchers with tables of 2^memoBits entries (0: none)
// and a sum table of `sumEntries` (0: none), within request.MemoryLimit or
// what MemoryLimitFor leaves.
TMemoryPlan PlanMemory(const TDesignRequest& request, unsigned threads, int memoBits,
                       std::uint64_t sumEntries);
