// kelvane-dice count's options and its plan: any argument list is refused
// with a message or planned; a small plan is counted, and no count has more
// chains than its sets have cyclic orders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CountOptions.h"
#include "TWorkerPool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Arguments separated by NUL bytes, after the command's name.
  TDiceCommandArgs args = {""};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  TCountOptions options;
  std::string error;
  const bool ok = ParseCountOptions(args, options, error);
  if (ok == !error.empty()) std::abort();
  if (!ok || options.Help) return 0;
  const auto plan = PlanCount(options.Request, error);
  if (!plan) {
    if (error.empty()) std::abort();
    return 0;
  }
  const int k = options.Request.SetSize;
  // Only the table has patterns; the graph and the distinct count have none.
  if (plan->WideDice == 0 || plan->PeakBytes == 0 ||
      (plan->Method == TCountMethod::Table && plan->Patterns.empty()))
    std::abort();
  if (plan->Work > 2e7) return 0;  // counted only where it takes milliseconds
  static TWorkerPool pool(1);
  std::atomic<int> stop{0};
  std::atomic<std::uint64_t> done{0};
  const auto chains = CountChainsWide(options.Request, *plan, pool, stop, done);
  // The cyclic orders of one set, (k - 1)!; with distinct numbers the order is fixed.
  long orders = 1;
  for (int i = 2; i < k && !options.Request.Distinct; ++i) orders *= i;
  const TBig sets = options.Request.Distinct ? BigOf(plan->Sets) : plan->WideSets;
  if (!chains || *chains > sets * orders) std::abort();
  if (static_cast<double>(done.load()) != plan->Work) std::abort();
  return 0;
}
