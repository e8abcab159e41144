// The speed goals of the search, each figure beside the form it replaced,
// measured in the same run:
//
//   goals_bench            every figure
//   goals_bench --quick    without the runs of the former forms that take minutes
//   goals_bench --quick G  goal G alone: startup, phase2, listing, refusal or walk
//
// Run it pinned to the cores it should use (taskset -c 0-3 for four): every
// count of cores printed is the number this process may run on.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "FormerForms.h"
#include "TDiceSearch.h"
#include "TPageBlock.h"
#include "TPlainHost.h"
#include "TWinCounter.h"
#include "TWorkerPool.h"

// SpawnSeconds hands this on, so the programs it starts see the same environment as this process.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// No window: notes when each phase ends; solution lines are not made.
struct TGoalHost : TPlainHost {
  // The two phase times start at the clock's epoch, which lies before Start; being earlier than
  // Start is how OnStatus knows that a phase has not been noted yet.
  Clock::time_point Start = Clock::now(), NodesDone{}, EdgesDone{};

  TGoalHost(int faces, int maxFace, int minProb, int maxSet, const char* start = "1") {
    Fields.Spins[0] = std::to_string(faces);
    Fields.Spins[1] = std::to_string(maxFace);
    Fields.Spins[2] = std::to_string(minProb);
    Fields.Spins[3] = std::to_string(maxSet);
    Fields.StartDie = start;
    OnStatus = [this](const TRunState& run) {
      // Only the first status of a phase is taken. The phase before it has ended by then, and
      // later reports must not move the time.
      if (run.Phase() == TRunPhase::Edges && NodesDone < Start) NodesDone = Clock::now();
      if (run.Phase() == TRunPhase::Walks && EdgesDone < Start) EdgesDone = Clock::now();
    };
  }
};

// The cores this process is pinned to, which can be fewer than the machine's own number that main
// prints beside it; 1 if the mask can't be read.
unsigned CoresAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<unsigned>(CPU_COUNT(&set));
}

// Takes its arguments by value because argv needs pointers to writable characters. They point into
// args, which must not change until the child has been started.
double SpawnSeconds(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output and standard error both go to /dev/null, so the speed of a terminal or a pipe
  // does not enter the time.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  int status = 0;
  // Waiting for the child makes the time cover its start, its run and its exit, and leaves no
  // zombie behind.
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return Seconds(t0, Clock::now());
}

double MedianSpawn(const std::vector<std::string>& args, int rounds) {
  std::vector<double> s;
  for (int i = 0; i < rounds; ++i) s.push_back(SpawnSeconds(args));
  std::sort(s.begin(), s.end());
  // The middle of the sorted times: of 31 rounds the one at index 15, with 15 on either side, so a
  // few slow starts don't shift it. rounds must be at least 1.
  return s[s.size() / 2];
}

struct TRun {
  double Nodes = 0, Edges = 0, Walk = 0, Total = 0;
  std::int64_t EdgeCount = 0, Sets = 0;
  std::string LastStatus;
};

TRun WholeRun(int faces, int maxFace, int minProb, int maxSet, TDiceSearch::TWalkRows rows,
              unsigned threads = 0, std::uint64_t memoryLimit = 0) {
  TGoalHost host(faces, maxFace, minProb, maxSet);
  TDiceSearch search(host);
  search.WalkRows = rows;
  search.Threads = threads;
  search.MemoryLimit = memoryLimit;
  // Reset here, so that building the host and the search is not counted.
  host.Start = Clock::now();
  search.Start(host.Fields);
  const auto end = Clock::now();
  TRun r;
  r.Total = Seconds(host.Start, end);
  r.Nodes = Seconds(host.Start, host.NodesDone);
  // EdgesDone passes Start only if the run got as far as its walk. For a run refused earlier Edges
  // and Walk stay 0, where a subtraction from the unset time would give nonsense.
  if (host.EdgesDone > host.Start) {
    r.Edges = Seconds(host.NodesDone, host.EdgesDone);
    r.Walk = Seconds(host.EdgesDone, end);
  }
  r.EdgeCount = search.Graph().EdgeTotal();
  r.Sets = host.Solutions;
  // The last line of status; for a refused run RefusalGoal prints it as the outcome.
  r.LastStatus = search.StatusLines().empty() ? "" : search.StatusLines().back();
  return r;
}

// The machine's own bound on phase 2's stores: the same bytes written into
// fresh memory of the same kind (huge pages where the system gives them) by
// plain 8-byte stores, each thread a contiguous share; best of three.
double FreshStoreSeconds(std::uint64_t bytes, unsigned threads) {
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    // A new block each round: pages already written once would not have to be supplied by the
    // system again, and that cost is part of what is measured.
    TPageBlock block(bytes);
    auto* words = static_cast<std::uint64_t*>(block.Data());
    const std::uint64_t n = bytes / 8;
    const auto t0 = Clock::now();
    std::vector<std::thread> workers;
    auto share = [&](unsigned i) {
      // The end of share i is the start of share i + 1, so the shares leave no gap and don't
      // overlap. Ten words on four threads are cut at 0, 2, 5, 7 and 10.
      for (std::uint64_t k = n * i / threads; k < n * (i + 1) / threads; ++k) words[k] = k;
    };
    // This thread takes share 0 itself, so one thread means no worker at all. Starting the workers
    // is inside the time.
    for (unsigned i = 1; i < threads; ++i) workers.emplace_back(share, i);
    share(0);
    for (std::thread& w : workers) w.join();
    best = std::min(best, Seconds(t0, Clock::now()));
  }
  return best;
}

void PhaseTwoGoal(bool quick) {
  const int f = 6, m = 12, p = 66;
  std::printf("\nPhase 2 on 6 faces 1..12 at 66 %% (goal: at most 0.3 ns a pair on one core)\n");
  const TPhaseTwoInput in = PhaseTwoInput(f, m, p);
  // Every die against every die, itself included, since each Run below sets one die against all N.
  const double pairs = static_cast<double>(in.N) * in.N;
  const TWinCounter counter(in.Faces.data(), in.N, f, m);
  std::vector<std::uint8_t> counts(counter.Padded());
  std::vector<std::uint64_t> bits(counter.Words());
  // The scalar kernel must stay first: its time is what the later ones are divided by. AVX2 joins
  // only where it is the best kernel of this machine.
  std::vector<TWinCounter::TKernel> kernels = {TWinCounter::TKernel::Scalar,
                                               TWinCounter::TKernel::Sse2};
  if (TWinCounter::Best() == TWinCounter::TKernel::Avx2)
    kernels.push_back(TWinCounter::TKernel::Avx2);
  double scalar = 0;
  for (TWinCounter::TKernel k : kernels) {
    std::int64_t beaten = 0;
    const auto t0 = Clock::now();
    // The faces lie in one flat array, f to a die, so die a starts at a * f. The cast comes before
    // the multiplication to keep the product out of 32 bits. The two buffers hold the results for
    // one die and are used again for the next.
    for (std::int32_t a = 0; a < in.N; ++a)
      beaten += counter.Run(k, &in.Faces[static_cast<std::size_t>(a) * f],
                            static_cast<std::uint8_t>(in.Threshold), counts.data(), bits.data());
    const double s = Seconds(t0, Clock::now());
    if (k == TWinCounter::TKernel::Scalar) scalar = s;
    // The number of edges is printed for each kernel and should be the same on each row.
    std::printf(
        "  counting kernel %-6s %.3f ns a pair (%.1f times the scalar kernel), %lld edges\n",
        TWinCounter::Name(k), s / pairs * 1e9, scalar / s, static_cast<long long>(beaten));
  }
  // One thread, so the former two passes compare with the run on one core below.
  TWorkerPool one(1);
  auto t0 = Clock::now();
  const auto former = FormerPhaseTwo(in, one);
  const double formerSeconds = Seconds(t0, Clock::now());
  // The run's phase 2, edge lists for the walk so that no rows of bits are built.
  // The machine may be shared: the best of three runs on each count of cores.
  auto best = [&](unsigned threads) {
    TRun r = WholeRun(f, m, p, 3, TDiceSearch::TWalkRows::EdgeLists, threads);
    for (int i = 0; i < 2; ++i) {
      const TRun again = WholeRun(f, m, p, 3, TDiceSearch::TWalkRows::EdgeLists, threads);
      // The run with the shortest phase 2 is kept whole, so the figures in it belong together; its
      // other phases need not be the fastest.
      if (again.Edges < r.Edges) r = again;
    }
    return r;
  };
  const TRun r1 = best(1);
  std::printf(
      "  phase 2 of a run on one core (best of 3): %.3f s, %.3f ns a pair; former two passes %.3f "
      "s, %.3f "
      "ns a pair: %.1f times faster\n",
      r1.Edges, r1.Edges / pairs * 1e9, formerSeconds, formerSeconds / pairs * 1e9,
      formerSeconds / r1.Edges);
  std::int64_t formerEdges = 0;
  for (const auto& e : former) formerEdges += static_cast<std::int64_t>(e.size());
  std::printf("  edges: %lld (former form %lld)\n", static_cast<long long>(r1.EdgeCount),
              static_cast<long long>(formerEdges));
  const unsigned cores = CoresAllowed();
  const TRun rn = best(cores);
  std::printf("  phase 2 on %u cores: %.3f s: %.2f times faster than on one (goal: 3.5 on 4)\n",
              cores, rn.Edges, r1.Edges / rn.Edges);
  // The memory the edges take. Writing as many bytes with nothing to compute shows how far more
  // cores can speed up the stores themselves, which is the measure for the speed-up of phase 2
  // printed above.
  const std::uint64_t edgeBytes = static_cast<std::uint64_t>(r1.EdgeCount) * sizeof(TEdge);
  const double store1 = FreshStoreSeconds(edgeBytes, 1);
  const double storeN = FreshStoreSeconds(edgeBytes, cores);
  std::printf(
      "  the machine's bound: %.0f MB of plain stores into fresh memory, one core %.3f s, %u "
      "cores %.3f s: %.2f times\n",
      static_cast<double>(edgeBytes) / 1e6, store1, cores, storeN, store1 / storeN);
  (void)quick;
}

void RefusalGoal(bool quick) {
  std::printf("\nRefusing 9 faces 1..12 at 66 %% with 16 GB (goal: within 2 s), on %u cores\n",
              CoresAllowed());
  // 16 GiB in bytes, the memory the search may plan with. The run is expected to end with a
  // refusal, so its time is that of finding out.
  const std::uint64_t limit = std::uint64_t{16} << 30;
  const TRun r = WholeRun(9, 12, 66, 3, TDiceSearch::TWalkRows::Automatic, 0, limit);
  std::printf("  whole run %.3f s (nodes %.3f s): %s\n", r.Total, r.Nodes, r.LastStatus.c_str());
  // The former way has to count the edges of every pair before it knows the total; --quick leaves
  // that out.
  if (quick) return;
  const TPhaseTwoInput in = PhaseTwoInput(9, 12, 66);
  TWorkerPool pool;
  const auto t0 = Clock::now();
  const auto counts = FormerEdgeCounts(in, pool);
  const double former = Seconds(t0, Clock::now());
  std::int64_t edges = 0;
  for (auto c : counts) edges += c;
  std::printf("  former count of every pair: %.3f s (%lld edges): %.1f times slower\n", former,
              static_cast<long long>(edges), former / r.Total);
}

// One whole run in this process, which was started for it alone, so that
// its peak memory is the run's own: prints "seconds edges peak-MB".
int WalkChild(int faces, bool lists) {
  const TRun r =
      WholeRun(faces, 12, 66, 4,
               lists ? TDiceSearch::TWalkRows::EdgeLists : TDiceSearch::TWalkRows::Automatic);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Seven numbers in the order in which WalkInChild scans them: total, edges, peak, nodes, phase
  // 2, walk and sets. Change the two together.
  std::printf("%.6f %lld %.1f %.6f %.6f %.6f %lld\n", r.Total, static_cast<long long>(r.EdgeCount),
              usage.ru_maxrss / 1024.0, r.Nodes, r.Edges, r.Walk, static_cast<long long>(r.Sets));
  return 0;
}

struct TWalkFigures {
  double Total = 0, Mb = 0, Nodes = 0, Edges = 0, Walk = 0;
  // The edge count starts at 1, not 0, because it is a divisor in the bytes an edge.
  long long EdgeCount = 1, Sets = 0;
};

TWalkFigures WalkInChild(int faces, bool lists) {
  // The process number is written out because popen runs the command through a shell, where
  // /proc/self/exe would name another program than this one.
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --walk " +
                              std::to_string(faces) + (lists ? " lists" : " auto");
  TWalkFigures w;
  if (std::FILE* child = popen(command.c_str(), "r")) {
    // Fewer than seven numbers mean that the child failed, and a half-read row is put back to the
    // defaults.
    if (std::fscanf(child, "%lf %lld %lf %lf %lf %lf %lld", &w.Total, &w.EdgeCount, &w.Mb, &w.Nodes,
                    &w.Edges, &w.Walk, &w.Sets) != 7)
      w = TWalkFigures{};
    pclose(child);
  }
  return w;
}

void WalkGoal(const char* goal, int faces, bool former) {
  std::printf("\n%d faces 1..12 at 66 %%, sets of at most 4, whole run on %u cores (goal: %s)\n",
              faces, CoresAllowed(), goal);
  // Each run gets a process of its own. In one process the peak of the first run would hide that
  // of the second.
  const TWalkFigures now = WalkInChild(faces, false);
  const double edges = std::max<double>(static_cast<double>(now.EdgeCount), 1.0);
  // The peak is that of the whole child, not of the edges alone: 900 MB over 100 million edges
  // make 9.44 bytes an edge.
  std::printf(
      "  now:    %.3f s (nodes %.3f, phase 2 %.3f, walk %.3f), %lld edges, %lld sets, peak %.0f MB "
      "= %.2f bytes an edge (goal: at most 9)\n",
      now.Total, now.Nodes, now.Edges, now.Walk, now.EdgeCount, now.Sets, now.Mb,
      now.Mb * 1048576.0 / edges);
  if (!former) return;
  const TWalkFigures old = WalkInChild(faces, true);
  // Both walks go over the same graph, so the edge count of the new run serves for both figures.
  // Equal numbers of sets are the check that they found the same amount.
  std::printf(
      "  former walk (reverse edge lists): %.3f s (walk %.3f): %.1f times slower, peak %.0f MB = "
      "%.2f bytes an edge; %lld sets (%s)\n",
      old.Total, old.Walk, old.Total / now.Total, old.Mb, old.Mb * 1048576.0 / edges, old.Sets,
      old.Sets == now.Sets ? "the same number" : "DIFFERENT");
}

void ListingGoal() {
  std::printf(
      "\nListing every set once of 6 faces 1..7 at 52 %%, sets of at most 5 (goal: 400 MB/s)\n");
  TGoalHost host(6, 7, 52, 5);
  TDiceSearch search(host);
  search.EverySetOnce = true;
  search.Start(host.Fields);
  const TSolutions& list = search.Solutions();
  std::FILE* null = std::fopen("/dev/null", "w");
  if (null == nullptr) return;
  // The former way: each line made on its own and printed.
  auto t0 = Clock::now();
  std::uint64_t formerBytes = 0, formerHash = 1469598103934665603ULL;
  // Takes the running value, so text hashed piece by piece gives the same result as the whole at
  // once. The comparison further down rests on this, as the two ways cut the text differently.
  auto hash = [](std::uint64_t h, const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    return h;
  };
  for (std::int64_t k = 0; k < list.Count(); ++k) {
    const std::string header = list.HeaderLine(k);
    const std::string chain = FormerChainLine(list, k, 36, ".");
    std::fprintf(null, "%s\n%s\n", header.c_str(), chain.c_str());
    // The 2 stands for the two line ends that the format adds.
    formerBytes += header.size() + chain.size() + 2;
    formerHash = hash(hash(hash(hash(formerHash, header), "\n"), chain), "\n");
  }
  const double former = Seconds(t0, Clock::now());
  // Now: both lines appended to one buffer, written a megabyte at a time.
  t0 = Clock::now();
  std::string buffer;
  // The buffer is written out once it reaches a megabyte, so it can pass that mark by the two
  // lines of one solution at most. The extra 4096 bytes take them up, and lines within that size
  // cause no new allocation.
  buffer.reserve((1 << 20) + 4096);
  std::uint64_t bytes = 0;
  for (std::int64_t k = 0; k < list.Count(); ++k) {
    list.AppendLines(k, buffer);
    if (buffer.size() >= (1 << 20)) {
      std::fwrite(buffer.data(), 1, buffer.size(), null);
      bytes += buffer.size();
      // clear keeps the memory, so the next megabyte is built in the same place.
      buffer.clear();
    }
  }
  // The rest, less than a megabyte, which the loop did not write.
  std::fwrite(buffer.data(), 1, buffer.size(), null);
  bytes += buffer.size();
  const double now = Seconds(t0, Clock::now());
  std::fclose(null);
  // The same text? Hash it once more, outside the timing.
  std::uint64_t nowHash = 1469598103934665603ULL;
  for (std::int64_t k = 0; k < list.Count(); ++k) {
    buffer.clear();
    list.AppendLines(k, buffer);
    nowHash = hash(nowHash, buffer);
  }
  // The text counts as identical only if both the hash and the number of bytes agree.
  std::printf(
      "  %lld sets, %.1f MB: now %.3f s (%.0f MB/s), former %.3f s (%.0f MB/s): %.1f times "
      "faster; text %s\n",
      static_cast<long long>(list.Count()), bytes / 1e6, now, bytes / 1e6 / now, former,
      formerBytes / 1e6 / former, former / now,
      nowHash == formerHash && bytes == formerBytes ? "identical" : "DIFFERS");
  // The same question as the host's above, put to the program itself; change the numbers in both
  // places.
  std::vector<std::string> args = {
      KELVANE_SEARCH_PATH, "--faces", "6",         "--max-face", "7",
      "--min-prob",        "52",      "--max-set", "5",          "--every-set-once"};
  std::printf("  kelvane-search end to end into /dev/null: %.3f s\n", MedianSpawn(args, 3));
}

void StartupGoal() {
  const std::vector<std::string> defaults = {KELVANE_SEARCH_PATH};
  const std::vector<std::string> version = {KELVANE_SEARCH_PATH, "--version"};
  MedianSpawn(defaults, 3);  // warm the caches
  const double run = MedianSpawn(defaults, 31);
  // --version does next to no work, so its time is the cost of starting a process, and the ratio
  // shows what the search adds to it.
  const double start = MedianSpawn(version, 31);
  std::printf(
      "\nDefaults end to end in kelvane-search: %.1f ms; kelvane-search --version (starts and "
      "exits) %.1f ms: %.2f times (goal: within 2)\n",
      run * 1e3, start * 1e3, run / start);
  // The same kind of run inside this process, where no start of a program is counted and the
  // phases can be told apart.
  TGoalHost host(6, 7, 66, 5, "1,1,5,5,5,5");
  TDiceSearch search(host);
  host.Start = Clock::now();
  search.Start(host.Fields);
  const auto end = Clock::now();
  std::printf("  in the process: nodes %.2f ms, phase 2 %.2f ms, walk %.2f ms\n",
              Seconds(host.Start, host.NodesDone) * 1e3,
              Seconds(host.NodesDone, host.EdgesDone) * 1e3, Seconds(host.EdgesDone, end) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  // Repeats one search as often as the second argument says and prints nothing itself. A third
  // argument chooses the walk's rows: "lists" for edge lists, any other word for rows of bits.
  if (argc > 2 && std::strcmp(argv[1], "--defaults") == 0) {  // for profiling
    for (int i = std::atoi(argv[2]); i > 0; --i) {
      TGoalHost host(6, 7, 66, 5, "1,1,5,5,5,5");
      TDiceSearch search(host);
      if (argc > 3)
        search.WalkRows = std::strcmp(argv[3], "lists") == 0 ? TDiceSearch::TWalkRows::EdgeLists
                                                             : TDiceSearch::TWalkRows::BitRows;
      search.Start(host.Fields);
    }
    return 0;
  }
  // Must return before the heading below is printed, as the parent process reads the first thing
  // on this output as numbers.
  if (argc > 3 && std::strcmp(argv[1], "--walk") == 0)
    return WalkChild(std::atoi(argv[2]), std::strcmp(argv[3], "lists") == 0);
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  // A goal's name after --quick runs that goal alone.
  const char* only = quick && argc > 2 ? argv[2] : nullptr;
  auto wanted = [only](const char* name) {
    return only == nullptr || std::strcmp(only, name) == 0;
  };
  std::printf("Speed goals: %u cores allowed (of %ld on the machine), counting kernel %s\n",
              CoresAllowed(), sysconf(_SC_NPROCESSORS_ONLN),
              TWinCounter::Name(TWinCounter::Best()));
  if (wanted("startup")) StartupGoal();
  if (wanted("phase2")) PhaseTwoGoal(quick);
  if (wanted("listing")) ListingGoal();
  if (wanted("refusal")) RefusalGoal(quick);
  if (wanted("walk")) {
    WalkGoal("under 1 s on 4 cores", 6, true);
    // --quick drops the former walk for 7 faces but keeps it for 6, so one comparison of the two
    // walks remains.
    WalkGoal("10 times faster than the former 114 s on 4 cores", 7, !quick);
  }
  return 0;
}
