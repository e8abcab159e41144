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
#include "TPlainHost.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The plain host, noting when each phase ends; with a bound it stops the
// run after that many seconds, as the close would.
struct TBenchHost : TPlainHost {
  Clock::time_point Start, NodesDone, EdgesDone;
  double Bound = 0;  // 0: never

  TBenchHost() {
    OnStatus = [this](const TRunState& run) {
      if (run.Phase() == TRunPhase::Edges && NodesDone < Start) NodesDone = Clock::now();
      if (run.Phase() == TRunPhase::Walks && EdgesDone < Start) EdgesDone = Clock::now();
    };
  }
  // The stop goes to `stop`, the run's own request.
  void StopAtBound(const std::function<void()>& stop) {
    OnYield = [this, stop](std::int64_t n) {
      if (Bound > 0 && n % 4096 == 0 && Seconds(Start, Clock::now()) > Bound) stop();
    };
  }
  void Set(int faces, int maxFace, int minProb, int maxSet, const char* start = kInitialStartDie) {
    Fields.Spins[0] = std::to_string(faces);
    Fields.Spins[1] = std::to_string(maxFace);
    Fields.Spins[2] = std::to_string(minProb);
    Fields.Spins[3] = std::to_string(maxSet);
    Fields.StartDie = start;
  }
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
  search.Start(host.Fields);
  const auto end = Clock::now();
  std::printf(
      "  core  %-2s nodes %8.3f s  edges %8.3f s  walk %8.3f s  total %8.3f s  "
      "%lld edges, %lld sets, %lld calls",
      threads == 1 ? "1T" : "MT", Seconds(host.Start, host.NodesDone),
      Seconds(host.NodesDone, host.EdgesDone), Seconds(host.EdgesDone, end),
      Seconds(host.Start, end), static_cast<long long>(search.Graph().EdgeTotal()),
      static_cast<long long>(host.Solutions), static_cast<long long>(search.CallCount()));
}

void BaselineRun(const TCase& c, double bound) {
  TBenchHost host;
  host.Set(c.faces, c.maxFace, c.minProb, c.maxSet);
  host.Bound = bound;
  TBaselineSearch search(host);
  bool stopped = false;
  host.StopAtBound([&] {
    stopped = true;
    search.Stop();
  });
  host.Start = Clock::now();
  search.Start(host.Fields);
  const auto end = Clock::now();
  const bool cut = stopped || Seconds(host.Start, end) > bound * 0.999;
  std::printf(
      "  base     nodes %8.3f s  edges %8.3f s  walk %8.3f s  total %8.3f s  "
      "%lld sets, %lld calls%s",
      Seconds(host.Start, host.NodesDone), Seconds(host.NodesDone, host.EdgesDone),
      Seconds(host.EdgesDone, end), Seconds(host.Start, end),
      static_cast<long long>(host.Solutions), static_cast<long long>(search.CallCount()),
      cut ? "  (stopped at the bound)" : "");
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
  core.Start(a.Fields);
  const double coreEdges1 = Seconds(a.NodesDone, a.EdgesDone);
  TDiceSearch coreMt(a);
  a.Fields.StartDie = b.Fields.StartDie;
  a.Start = Clock::now();
  coreMt.Start(a.Fields);
  const double coreEdgesMt = Seconds(a.NodesDone, a.EdgesDone);

  TBaselineSearch base(b);
  TSearchParams p;
  std::string edit = b.Fields.StartDie;
  ReadSearchParams(b.Fields.Spins, edit, p);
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
    base.Start(host.Fields);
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
