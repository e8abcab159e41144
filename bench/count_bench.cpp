// The chain count: the dynamic program of count/ on every CPU this process
// may use and on one, against the straightforward dense program (one core)
// and the every-set-once search, in the same run. Run it pinned, e.g.
// `taskset -c 0-3 count_bench` for four cores.
#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "ChainCount.h"
#include "TDenseChainCount.h"
#include "TDiceSearch.h"
#include "TEverySetSearch.h"
#include "TPlainHost.h"
#include "TWorkerPool.h"

namespace {

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

unsigned UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<unsigned>(CPU_COUNT(&set));
}

TCountRequest Request(int faces, std::uint64_t maxFace, int set) {
  TCountRequest r;
  r.Faces = faces;
  r.MaxFace = maxFace;
  r.SetSize = set;
  return r;  // over half of the face pairs
}

// The best of `rounds` runs of the dynamic program on `threads` threads.
double TimeCount(const TCountRequest& r, unsigned threads, int rounds, TU128& chains) {
  std::string error;
  const auto plan = PlanCount(r, error);
  if (!plan) {
    std::printf("  refused: %s\n", error.c_str());
    return 0;
  }
  double best = 1e30;
  TWorkerPool pool(threads);
  for (int i = 0; i < rounds; ++i) {
    std::atomic<int> stop{0};
    std::atomic<std::uint64_t> done{0};
    const TClock::time_point start = TClock::now();
    chains = CountChains(r, *plan, pool, stop, done).value_or(0);
    best = std::min(best, Since(start));
  }
  return best;
}

struct TCase {
  int Faces;
  std::uint64_t MaxFace;
  int Set;
  bool Dense;  // the dense table fits and ends within a minute
};

void RunCase(const TCase& c, unsigned cpus) {
  const TCountRequest r = Request(c.Faces, c.MaxFace, c.Set);
  std::string error;
  const auto plan = PlanCount(r, error);
  std::printf("%d faces, values 1..%llu, over half, sets of %d: %llu states, table %.1f MB\n",
              c.Faces, static_cast<unsigned long long>(c.MaxFace), c.Set,
              static_cast<unsigned long long>(plan->States), plan->PeakBytes / 1048576.0);
  TU128 all = 0, one = 0;
  const double tAll = TimeCount(r, cpus, 5, all);
  const double tOne = TimeCount(r, 1, 3, one);
  std::printf("  dynamic program, %u threads: %9.4f s   one thread: %9.4f s   chains %s%s\n", cpus,
              tAll, tOne, U128Text(all).c_str(), all == one ? "" : "  THREADS DIFFER");
  if (!c.Dense) {
    // Two tables of (F + 1)^k groups times (need + 1)^k link counts.
    const double need = static_cast<double>(*r.Rule.WinThreshold(c.Faces * c.Faces)) + 1;
    const double cells = std::pow((c.Faces + 1) * need, c.Set);
    std::printf("  dense table: not run (two tables, %.1f GB in all)\n", 2 * cells * 16 / 1e9);
    return;
  }
  const TClock::time_point start = TClock::now();
  const auto dense = DenseChainCount(r, std::uint64_t{16} << 30);
  const double tDense = Since(start);
  std::printf("  dense table, one thread:  %9.4f s   chains %s%s\n", tDense,
              dense ? U128Text(*dense).c_str() : "-", dense && *dense == all ? "" : "  DIFFERS");
  std::printf("  the dynamic program is %.0fx faster on %u threads, %.0fx on one\n", tDense / tAll,
              cpus, tDense / tOne);
}

// The every-set-once count at 52 % (over half of 36 pairs) against the program.
void RunSearch(int maxFace, int maxSet, unsigned cpus) {
  TPlainHost host;
  host.Fields.Spins[0] = "6";
  host.Fields.Spins[1] = std::to_string(maxFace);
  host.Fields.Spins[2] = "52";
  host.Fields.Spins[3] = std::to_string(maxSet);
  TDiceSearch search(host);
  search.EverySetOnce = true;
  search.CountOnly = true;
  const TClock::time_point start = TClock::now();
  search.Start(host.Fields);
  const double tSearch = Since(start);
  TU128 chains = 0;
  const double tCount =
      TimeCount(Request(6, static_cast<std::uint64_t>(maxFace), maxSet), cpus, 5, chains);
  const bool same = static_cast<TU128>(search.SetCounts()[maxSet]) == chains;
  std::printf(
      "6 faces, values 1..%d, sets of %d: every-set-once search %8.3f s (%lld), dynamic program "
      "%8.4f s (%s)%s: %.0fx\n",
      maxFace, maxSet, tSearch, static_cast<long long>(search.SetCounts()[maxSet]), tCount,
      U128Text(chains).c_str(), same ? "" : " DIFFER", tSearch / tCount);
}

}  // namespace

int main() {
  const unsigned cpus = UsableCpus();
  std::printf("threads: %u (the CPUs this process may use)\n\n", cpus);
  const TCase cases[] = {
      {6, 30, 3, true}, {6, 100, 3, true},  {4, 20, 4, true},
      {6, 7, 4, false}, {10, 30, 3, false}, {9, 12, 4, false},
  };
  for (const TCase& c : cases) RunCase(c, cpus);
  std::printf("\n");
  RunSearch(8, 3, cpus);
  RunSearch(10, 3, cpus);
  RunSearch(8, 4, cpus);
  std::printf("\npeak memory of the whole run: %.0f MB\n", PeakMb());
  return 0;
}
