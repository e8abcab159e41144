#include "DesignMemoryPlan.h"

#include <sys/resource.h>

namespace {

std::uint64_t StackBytes() {
  rlimit r{};
  if (getrlimit(RLIMIT_STACK, &r) == 0 && r.rlim_cur != RLIM_INFINITY) return r.rlim_cur;
  return std::uint64_t{8} << 20;
}

}  // namespace

TMemoryPlan PlanMemory(const TDesignRequest& request, unsigned threads, int memoBits,
                       std::uint64_t sumEntries) {
  TMemoryPlan plan;
  plan.MemoBits = memoBits;
  plan.Sum = sumEntries > 0;
  plan.Threads = threads;
  const auto bytes = [&] {
    // The calling thread's stack is in use already; each worker adds one.
    std::uint64_t b = plan.Threads * StackBytes() + kHeldSets * 64;
    if (plan.Sum) b += sumEntries * 4;
    if (plan.MemoBits > 0) b += plan.Threads * (std::uint64_t{16} << plan.MemoBits);
    return b;
  };
  plan.Limit = request.MemoryLimit != 0
                   ? TMemoryLimit{request.MemoryLimit, TMemoryLimitKind::Machine}
                   : MemoryLimitFor(bytes());
  // What costs only speed goes first: the tables shrink, then fewer threads
  // search, then the sum bound goes.
  while (bytes() > plan.Limit.Bytes && plan.MemoBits > kMemoBitsFloor) --plan.MemoBits;
  if (bytes() > plan.Limit.Bytes) plan.MemoBits = 0;
  while (bytes() > plan.Limit.Bytes && plan.Threads > 1) --plan.Threads;
  if (bytes() > plan.Limit.Bytes) plan.Sum = false;
  plan.Bytes = bytes();
  plan.Fits = plan.Bytes <= plan.Limit.Bytes;
  return plan;
}
