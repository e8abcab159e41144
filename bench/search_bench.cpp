// Times the search run phase by phase against its straightforward form,
// in one process, and prints the figures and their ratios.
//
//   search_bench            every case
//   search_bench --quick    the defaults and the 5005-dice set only
//
// Each measurement runs in a child process of its own, so that the peak
// memory printed is that run's alone.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TBaselineSearch.h"
#include "TDiceSearch.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// A host that only notes when each phase ends and counts the solutions.
class TBenchHost : public TSearchHost {
 public:
  std::string Spins[4], Edit;
  std::vector<std::string> Status;
  std::string Caption = "Solve";
  int TagValue = 0;
  long long Solutions = 0;
  Clock::time_point Start, NodesDone, EdgesDone;
  double Bound = 0;  // stop the run after this many seconds (0: never)

  std::string SpinEditText(int i) override { return Spins[i - 1]; }
  std::string Edit1Text() override { return Edit; }
  void SetEdit1Text(const std::string& t) override { Edit = t; }
  void StatusClear() override { Status.clear(); }
  void StatusAppend(const std::string& l) override {
    if (l == "Searching for solutions") EdgesDone = Clock::now();
    Status.push_back(l);
  }
  void StatusReplace(int i, const std::string& l) override {
    if (i == 0 && l.rfind("Building nodes,", 0) == 0) NodesDone = Clock::now();
    Status.at(i) = l;
  }
  std::string StatusLine(int i) override { return Status.at(i); }
  int StatusCount() override { return static_cast<int>(Status.size()); }
  void StatusRepaint() override {}
  void SolutionsClear() override {}
  void SolutionAdded(const TSolutions&, std::int64_t) override { ++Solutions; }
  std::string SolveCaption() override { return Caption; }
  void SetSolveCaption(const std::string& c) override { Caption = c; }
  void SetBusyCursor(bool) override {}
  void Yield() override {
    if (Bound > 0 && ++YieldCount % 4096 == 0 && Seconds(Start, Clock::now()) > Bound) TagValue = 1;
  }
  int Tag() override { return TagValue; }
  void SetTag(int t) override { TagValue = t; }
  void ShowMessage(const std::string&) override {}
  std::string DecimalSeparator() override { return "."; }

  void Set(int faces, int maxFace, int minProb, int maxSet, const char* start = "1,1,5,5,5,5") {
    Spins[0] = std::to_string(faces);
    Spins[1] = std::to_string(maxFace);
    Spins[2] = std::to_string(minProb);
    Spins[3] = std::to_string(maxSet);
    Edit = start;
  }

 private:
  long long YieldCount = 0;
};

struct TCase {
  int faces, maxFace, minProb, maxSet;
};

std::string Name(const TCase& c) {
  char s[64];
  std::snprintf(s, sizeof s, "%d faces, 1..%d, %d%%, sets <= %d", c.faces, c.maxFace, c.minProb,
                c.maxSet);
  return s;
}

// Runs fn in a child and returns its peak resident memory in MB.
double InChild(const std::function<void()>& fn) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    fn();
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss / 1024.0;
}

void CoreRun(const TCase& c, unsigned threads) {
  TBenchHost host;
  host.Set(c.faces, c.maxFace, c.minProb, c.maxSet);
  TDiceSearch search(host);
  search.Threads = threads;
  host.Start = Clock::now();
  search.SolvebtnClick();
  const auto end = Clock::now();
  std::printf(
      "  core  %-2s nodes %8.3f s  edges %8.3f s  walk %8.3f s  total %8.3f s  "
      "%lld edges, %lld sets, %lld calls",
      threads == 1 ? "1T" : "MT", Seconds(host.Start, host.NodesDone),
      Seconds(host.NodesDone, host.EdgesDone), Seconds(host.EdgesDone, end),
      Seconds(host.Start, end), static_cast<long long>(search.Graph().EdgeTotal()), host.Solutions,
      static_cast<long long>(search.CallCount()));
}

void BaselineRun(const TCase& c, double bound) {
  TBenchHost host;
  host.Set(c.faces, c.maxFace, c.minProb, c.maxSet);
  host.Bound = bound;
  TBaselineSearch search(host);
  host.Start = Clock::now();
  search.SolvebtnClick();
  const auto end = Clock::now();
  const bool cut = host.TagValue != 0 || host.Status.back() == "Search stopped by user" ||
                   Seconds(host.Start, end) > bound * 0.999;
  std::printf(
      "  base     nodes %8.3f s  edges %8.3f s  walk %8.3f s  total %8.3f s  "
      "%lld sets, %lld calls%s",
      Seconds(host.Start, host.NodesDone), Seconds(host.NodesDone, host.EdgesDone),
      Seconds(host.EdgesDone, end), Seconds(host.Start, end), host.Solutions,
      static_cast<long long>(search.CallCount()), cut ? "  (stopped at the bound)" : "");
}

// Phase 2 alone, core against baseline, and a check that the graphs agree.
void PhaseTwo(const TCase& c) {
  TBenchHost a, b;
  // A start die that begins with 2 ends the walks at once: only the graph counts here.
  a.Set(c.faces, c.maxFace, c.minProb, 3, "2,2,2,2,2,2");
  b.Set(c.faces, c.maxFace, c.minProb, 3, "2,2,2,2,2,2");
  TDiceSearch core(a);
  core.Threads = 1;
  a.Start = Clock::now();
  core.SolvebtnClick();
  const double coreEdges1 = Seconds(a.NodesDone, a.EdgesDone);
  TDiceSearch coreMt(a);
  a.Edit = b.Edit;
  a.Start = Clock::now();
  coreMt.SolvebtnClick();
  const double coreEdgesMt = Seconds(a.NodesDone, a.EdgesDone);

  TBaselineSearch base(b);
  TSearchParams p;
  std::string spins[4] = {b.Spins[0], b.Spins[1], b.Spins[2], b.Spins[3]};
  std::string edit = b.Edit;
  ReadSearchParams(spins, edit, p);
  base.BuildNodes(p);
  const auto t0 = Clock::now();
  base.BuildEdges();
  const double baseEdges = Seconds(t0, Clock::now());

  bool same = core.Graph().Count() == base.Graph().Count();
  for (std::int32_t i = 0; same && i < core.Graph().Count(); ++i) {
    const TNode& x = core.Graph().Objects(i);
    const TNode& y = base.Graph().Objects(i);
    same = x.EdgeCount == y.EdgeCount && x.Edges.size() == y.Edges.size() &&
           std::memcmp(x.Edges.data(), y.Edges.data(), sizeof(TEdge) * x.EdgeCount) == 0;
  }
  std::printf(
      "  phase 2: baseline %.3f s, core on one core %.3f s (%.1f times faster), "
      "on every core %.3f s (%.1f times faster); graphs %s (%lld edges)",
      baseEdges, coreEdges1, baseEdges / coreEdges1, coreEdgesMt, baseEdges / coreEdgesMt,
      same ? "identical" : "DIFFER", static_cast<long long>(core.Graph().EdgeTotal()));
}

double CliRun(const TCase& c) {
  std::vector<std::string> args = {
      KELVANE_SEARCH_PATH,       "--faces",    std::to_string(c.faces),   "--max-face",
      std::to_string(c.maxFace), "--min-prob", std::to_string(c.minProb), "--max-set",
      std::to_string(c.maxSet)};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return Seconds(t0, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  const TCase defaults{6, 7, 66, 5};
  const TCase larger{6, 10, 66, 3};
  std::vector<TCase> cases = {defaults, larger};
  if (!quick) {
    cases.push_back({6, 10, 66, 4});
    cases.push_back({6, 12, 66, 4});
  }
  const double bound = quick ? 20.0 : 60.0;
  std::printf("Search benchmark: %u cores; the baseline is stopped after %.0f s\n",
              std::thread::hardware_concurrency(), bound);

  for (const TCase& c : cases) {
    std::printf("\n%s\n", Name(c).c_str());
    double mb = InChild([&] { CoreRun(c, 0); });
    std::printf("  peak %.0f MB\n", mb);
    mb = InChild([&] { CoreRun(c, 1); });
    std::printf("  peak %.0f MB\n", mb);
    mb = InChild([&] { BaselineRun(c, bound); });
    std::printf("  peak %.0f MB\n", mb);
  }

  std::printf("\nPhase 2 of %s\n", Name(larger).c_str());
  InChild([&] { PhaseTwo(larger); });
  std::printf("\n");

  // End to end in the command-line tool, against the baseline's whole run.
  const double cli = CliRun(defaults);
  double baseline = 0;
  {
    TBenchHost host;
    host.Set(6, 7, 66, 5);
    TBaselineSearch base(host);
    const auto t0 = Clock::now();
    base.SolvebtnClick();
    baseline = Seconds(t0, Clock::now());
  }
  std::printf(
      "\nDefaults end to end: kelvane-search %.3f s, baseline run %.3f s: %.0f times "
      "faster\n",
      cli, baseline, baseline / cli);

  // The solution records behind the solutions box: ten million sets of four.
  const double mb = InChild([] {
    TSolutions list;
    const std::int32_t chain[] = {0, 11, 222, 333, 444};
    const auto t0 = Clock::now();
    for (int k = 0; k < 10000000; ++k) list.Add(chain, 4);
    std::printf("\nTen million solution records: appended in %.3f s, %.0f MB held",
                Seconds(t0, Clock::now()), list.MemoryBytes() / 1048576.0);
  });
  std::printf(", peak %.0f MB\n", mb);
  return 0;
}
