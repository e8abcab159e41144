// kelvane.count: the chain count of count/, with the command line's options,
// refusals and memory guard. The counts come back as decimal texts, which
// Python reads as ints of any size.
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <new>

#include "Bindings.h"
#include "ChainCount.h"
#include "CountOptions.h"
#include "SystemCpus.h"
#include "SystemMemory.h"
#include "TWorkerPool.h"
#include "Waiting.h"

namespace py = pybind11;

namespace kelvane_py {
namespace {

// (chains, dice, sets) as decimal texts.
py::tuple Count(const py::list& options) {
  TCountOptions read;
  std::string error;
  if (!ParseCountOptions(ArgumentTexts(options), read, error)) RefuseArguments(error);
  const auto plan = PlanCount(read.Request, error);
  if (!plan) RefuseArguments(error);
  const TMemoryLimit limit = ProcessMemoryLimit();
  if (plan->PeakBytes > limit.Bytes)
    RaiseMemoryError("not enough memory: the table needs " + MemorySizeText(plan->PeakBytes) +
                     MemoryLimitText(limit));
  const unsigned cpus = UsableCpuCount();
  const unsigned threads = read.Threads != 0 ? std::min(read.Threads, cpus) : cpus;
  std::atomic<int> stop{0};
  std::atomic<std::uint64_t> done{0};
  std::optional<TU128> chains;
  bool outOfMemory = false;
  RunWithoutGil(
      [&] {
        try {
          TWorkerPool pool(threads);
          chains = CountChains(read.Request, *plan, pool, stop, done);
        } catch (const std::bad_alloc&) {
          outOfMemory = true;
        }
      },
      [&] { stop = 1; });
  if (outOfMemory) {
    RaiseMemoryError("out of memory while filling the table of " + MemorySizeText(plan->PeakBytes));
  }
  return py::make_tuple(U128Text(*chains), U128Text(plan->Dice), U128Text(plan->Sets));
}

}  // namespace

void BindCount(py::module_& m) {
  m.def("count", &Count, py::arg("options"),
        "Counts closed chains; options are kelvane-dice count's. Returns decimal texts.");
}

}  // namespace kelvane_py
