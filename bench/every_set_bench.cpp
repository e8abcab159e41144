// Every set once, end to end: the time of each phase of whole runs, with the
// start-die walk and a plain enumeration (every simple path from the smallest
// die, no components, no distances) on the same graph as yardsticks.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "TDiceSearch.h"
#include "TEverySetSearch.h"
#include "TSearchHost.h"
#include "TSolutions.h"

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point a, TClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// A host with no window: it notes when each phase ends and builds the two
// lines of every solution, as the solutions box would need them.
class TBenchHost : public TSearchHost {
 public:
  TBenchHost(int faces, int maxFace, int minProb, int maxSet) {
    Spins[0] = std::to_string(faces);
    Spins[1] = std::to_string(maxFace);
    Spins[2] = std::to_string(minProb);
    Spins[3] = std::to_string(maxSet);
  }
  std::string Spins[4];
  std::string Edit = "1,1,5,5,5,5";
  std::vector<std::string> Status;
  TClock::time_point NodesDone{}, PairsDone{};
  std::size_t LineBytes = 0;

  std::string SpinEditText(int index) override { return Spins[index - 1]; }
  std::string Edit1Text() override { return Edit; }
  void SetEdit1Text(const std::string& text) override { Edit = text; }
  void StatusClear() override { Status.clear(); }
  void StatusAppend(const std::string& line) override {
    if (line == "Searching for solutions") PairsDone = TClock::now();
    Status.push_back(line);
  }
  void StatusReplace(int index, const std::string& line) override {
    if (index == 0 && line.rfind("Building nodes,", 0) == 0) NodesDone = TClock::now();
    Status.at(index) = line;
  }
  std::string StatusLine(int index) override { return Status.at(index); }
  int StatusCount() override { return static_cast<int>(Status.size()); }
  void StatusRepaint() override {}
  void SolutionsClear() override {}
  void SolutionAdded(const TSolutions& list, std::int64_t index) override {
    LineBytes += list.HeaderLine(index).size() + list.ChainLine(index).size();
  }
  std::string SolveCaption() override { return Caption; }
  void SetSolveCaption(const std::string& caption) override { Caption = caption; }
  void SetBusyCursor(bool) override {}
  void Yield() override {}
  int Tag() override { return 0; }
  void SetTag(int) override {}
  void ShowMessage(const std::string&) override {}
  std::string DecimalSeparator() override { return "."; }

 private:
  std::string Caption = "Solve";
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
    search.FormActivate();
    search.EverySetOnce = mode > 0;
    search.CountOnly = mode == 2;
    const TClock::time_point start = TClock::now();
    search.SolvebtnClick();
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
      std::printf("  %s\n", TEverySetSearch::CountsText(search.SetCounts).c_str());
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
