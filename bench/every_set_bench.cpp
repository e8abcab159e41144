// Every set once, end to end: the time of each phase of whole runs, with the
// start-die walk and a plain enumeration (every simple path from the smallest
// die, no components, no distances) on the same graph as yardsticks.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "TDiceSearch.h"
#include "TEverySetSearch.h"
#include "TPlainHost.h"
#include "TSolutions.h"

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point a, TClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The plain host, noting when each phase ends and building the two lines of
// every solution, as the solutions box would need them.
struct TBenchHost : TPlainHost {
  TBenchHost(int faces, int maxFace, int minProb, int maxSet) {
    Fields.Spins[0] = std::to_string(faces);
    Fields.Spins[1] = std::to_string(maxFace);
    Fields.Spins[2] = std::to_string(minProb);
    Fields.Spins[3] = std::to_string(maxSet);
    OnStatus = [this](const TRunState& run) {
      if (run.Phase() == TRunPhase::Edges && NodesDone == TClock::time_point{})
        NodesDone = TClock::now();
      if (run.Phase() == TRunPhase::Walks && PairsDone == TClock::time_point{})
        PairsDone = TClock::now();
    };
    OnSolution = [this](const TSolutions& list, std::int64_t index) {
      LineBytes += list.HeaderLine(index).size() + list.ChainLine(index).size();
    };
  }
  TClock::time_point NodesDone{}, PairsDone{};
  std::size_t LineBytes = 0;
};

struct TConfig {
  const char* Name;
  int Faces, MaxFace, MinProb, MaxSet;
  bool Plain;  // time the plain enumeration too (only where it ends soon)
};

// Every simple cycle of at most maxSet dice from its smallest die, by trying
// every edge: the yardstick for the pruning.
std::int64_t PlainCount(const TGraphList& g, int maxSet) {
  const std::int32_t n = g.Count();
  std::vector<std::uint8_t> on(n, 0);
  std::int64_t found = 0;
  auto extend = [&](auto&& self, std::int32_t s, std::int32_t current, int length) -> void {
    const TNode& node = g.Objects(current);
    for (std::int32_t e = 0; e < node.EdgeCount; ++e) {
      const std::int32_t v = node.Edges[e].Target;
      if (v == s && length > 1) ++found;
      if (v <= s || on[v] || length == maxSet) continue;
      on[v] = 1;
      self(self, s, v, length + 1);
      on[v] = 0;
    }
  };
  for (std::int32_t s = 0; s < n; ++s) {
    on[s] = 1;
    extend(extend, s, s, 1);
    on[s] = 0;
    const TNode& node = g.Objects(s);
    for (std::int32_t e = 0; e < node.EdgeCount; ++e) found += node.Edges[e].Target == s;
  }
  return found;
}

void RunConfig(const TConfig& c) {
  std::printf("%s: %d faces, values 1..%d, %d %%, up to %d dice\n", c.Name, c.Faces, c.MaxFace,
              c.MinProb, c.MaxSet);
  double walkPhase3 = 0.0;
  for (int mode = 0; mode < 3; ++mode) {
    TBenchHost host(c.Faces, c.MaxFace, c.MinProb, c.MaxSet);
    TDiceSearch search(host);
    search.EverySetOnce = mode > 0;
    search.CountOnly = mode == 2;
    const TClock::time_point start = TClock::now();
    search.Start(host.Fields);
    const TClock::time_point end = TClock::now();
    const double p3 = Seconds(host.PairsDone, end);
    const char* what[] = {"start-die walk  ", "every set, list ", "every set, count"};
    std::printf("  %s nodes %7.3f s  pairs %7.3f s  sets %7.3f s  total %7.3f s", what[mode],
                Seconds(start, host.NodesDone), Seconds(host.NodesDone, host.PairsDone), p3,
                Seconds(start, end));
    if (mode == 0) {
      walkPhase3 = p3;
      std::printf("  (%lld sets)\n", static_cast<long long>(search.Solutions().Count()));
    } else {
      std::printf("  %s\n", TEverySetSearch::CountsText(search.SetCounts()).c_str());
      std::printf("      sets phase against the start-die walk's: %.2fx\n",
                  walkPhase3 > 0 ? p3 / walkPhase3 : 0.0);
    }
    if (mode == 2 && c.Plain) {
      const TClock::time_point t = TClock::now();
      const std::int64_t plain = PlainCount(search.Graph(), c.MaxSet);
      const double ps = Seconds(t, TClock::now());
      std::printf("  plain enumeration %7.3f s (%lld sets): every set once is %.1fx faster\n", ps,
                  static_cast<long long>(plain), p3 > 0 ? ps / p3 : 0.0);
    }
  }
}

}  // namespace

int main() {
  const TConfig configs[] = {
      {"defaults", 6, 7, 66, 5, false},
      {"defaults, up to 4 dice", 6, 7, 66, 4, true},
      {"values 1..10", 6, 10, 66, 5, false},
      {"published count", 6, 7, 52, 3, true},
      {"published count, up to 5 dice", 6, 7, 52, 5, false},
  };
  for (const TConfig& c : configs) RunConfig(c);
  return 0;
}
