// How soon a run answers Stop: the longest stretch between two yields (where
// the window handles a click and the command-line tool a signal) over whole
// runs, by phase, and the time from a stop asked at the first yield after a
// deadline to the run's return.
//
//   build/bench/bench/stop_bench            # the cases below
//   build/bench/bench/stop_bench --large    # also 8 faces 1..12 (about 10 GB)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TDiceSearch.h"
#include "TPlainHost.h"

namespace {

using TClock = std::chrono::steady_clock;

double Ms(TClock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct TCase {
  const char* Name;
  int Faces, MaxFace, MinProb, MaxSet;
  bool EverySetOnce;
  double StopAfterS;  // a stop is asked at the first yield after this
};

const char* PhaseName(TRunPhase p) {
  switch (p) {
    case TRunPhase::Idle:
      return "idle";
    case TRunPhase::Nodes:
      return "nodes";
    case TRunPhase::Edges:
      return "pairs";
    case TRunPhase::Walks:
      return "walk";
  }
  return "?";
}

// The worst gap of a whole run, the gaps' phase, and the stop's answer.
struct TResult {
  double FirstYieldMs = 0;  // from the start: phase 1, which never yields
  double WorstGapMs = 0;
  TRunPhase WorstPhase = TRunPhase::Idle;
  double StopAnswerMs = -1;  // -1: the run ended before the deadline
  double TotalS = 0;
  std::int64_t Yields = 0;
};

TResult Measure(const TCase& c) {
  TPlainHost host;
  host.Fields.Spins[0] = std::to_string(c.Faces);
  host.Fields.Spins[1] = std::to_string(c.MaxFace);
  host.Fields.Spins[2] = std::to_string(c.MinProb);
  host.Fields.Spins[3] = std::to_string(c.MaxSet);
  host.Fields.StartDie = std::string(c.Faces * 2 - 1, ',');
  for (int i = 0; i < c.Faces; ++i) host.Fields.StartDie[2 * i] = '1';
  TDiceSearch search(host);
  search.EverySetOnce = c.EverySetOnce;
  search.KeepOnlyNewestSolution = true;
  TResult r;
  const TClock::time_point start = TClock::now();
  TClock::time_point last = start, asked{};
  host.OnYield = [&](std::int64_t) {
    const TClock::time_point now = TClock::now();
    const double gap = Ms(now - last);
    if (r.Yields == 0)
      r.FirstYieldMs = gap;
    else if (gap > r.WorstGapMs) {
      r.WorstGapMs = gap;
      r.WorstPhase = search.Status().Phase();
    }
    ++r.Yields;
    last = now;
    if (asked == TClock::time_point{} && Ms(now - start) > c.StopAfterS * 1000 &&
        search.CanStop()) {
      asked = now;
      search.RequestStop(TStopBy::Button);
    }
  };
  search.Start(host.Fields);
  const TClock::time_point end = TClock::now();
  if (asked != TClock::time_point{}) r.StopAnswerMs = Ms(end - asked);
  r.TotalS = Ms(end - start) / 1000;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const bool large = argc > 1 && std::strcmp(argv[1], "--large") == 0;
  std::vector<TCase> cases = {
      {"defaults", 6, 7, 66, 5, false, 60},
      {"6 faces 1..12 at 66 %, sets <= 6 (28,983,708 edges)", 6, 12, 66, 6, false, 5},
      {"7 faces 1..12 at 66 %, sets <= 3 (160,495,470 edges)", 7, 12, 66, 3, false, 8},
      {"every set once, 6 faces 1..10 at 66 %, sets <= 5", 6, 10, 66, 5, true, 60},
      {"every set once, 6 faces 1..12 at 66 %, sets <= 4", 6, 12, 66, 4, true, 5},
      {"10 faces 1..12 at 66 % (352,716 dice: the pairs)", 10, 12, 66, 3, false, 3},
      {"6 faces 1..7 at 55 %, sets <= 100 (an endless walk)", 6, 7, 55, 100, false, 2},
  };
  if (large)
    cases.push_back(
        {"8 faces 1..12 at 66 %, sets <= 3 (830,543,789 edges)", 8, 12, 66, 3, false, 30});
  std::printf("%-56s %9s %10s %8s %10s %8s %9s\n", "case", "phase 1", "worst gap", "in",
              "stop ans.", "run", "yields");
  double worst = 0;
  for (const TCase& c : cases) {
    const TResult r = Measure(c);
    char answer[32] = "(ended)";
    if (r.StopAnswerMs >= 0) std::snprintf(answer, sizeof answer, "%.1f ms", r.StopAnswerMs);
    std::printf("%-56s %6.1f ms %7.1f ms %8s %10s %6.2f s %9lld\n", c.Name, r.FirstYieldMs,
                r.WorstGapMs, PhaseName(r.WorstPhase), answer, r.TotalS,
                static_cast<long long>(r.Yields));
    worst = std::max({worst, r.WorstGapMs, r.FirstYieldMs, r.StopAnswerMs});
    std::fflush(stdout);
  }
  std::printf("worst latency seen: %.1f ms (goal: 200 ms)\n", worst);
  return 0;
}
