/*
 * Finds the largest weakest link of a cycle by splitting the words into prefixes, the cubes, and
 * giving these to threads that each run their own CaDiCaL solver. An optional annealing pass sets
 * a first goal, MakeCubes splits and sorts, and the workers then take cubes by number, asking each
 * for a set at the current goal until it is refuted. Each set found raises the goal for all
 * threads. Run polls for a stop and for progress, joins the threads and draws the proved bound
 * from the cubes still open.
 */
#include "SolverCubes.h"

#include "CycleLimit.h"
#include "TWordAnneal.h"
#include "TWordClauses.h"
#include "TWordSearch.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

constexpr std::size_t kCubesPerThread = 64;
constexpr std::size_t kSumTableEntries = std::size_t{1} << 25;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// A failed exchange reloads now, so the value only rises: raising 100 to 105 while another thread
// stores 107 ends the loop and keeps the 107.
void RaiseTo(std::atomic<int>& value, int to) {
  int now = value.load();
  while (now < to && !value.compare_exchange_weak(now, to)) {
  }
}

class TCubeRun {
 public:
  TCubeRun(const TDesignRequest& request, unsigned threads);
  TDesignResult Run();

 private:
  // Lets the solver ask ShouldStop in the middle of a solve, which then ends without an answer.
  class TStopper : public CaDiCaL::Terminator {
   public:
    explicit TStopper(TCubeRun& run) : Owner(run) {}
    bool terminate() override { return Owner.ShouldStop(); }

   private:
    TCubeRun& Owner;
  };

  void MakeCubes();
  void Worker();
  void Found(const TWord& word);
  int CurrentGoal();
  bool ShouldStop();
  int OpenCeiling() const;

  const TDesignRequest& Request;
  const unsigned Threads;
  // These must stay declared before Clauses, whose initializer reads them.
  const int N, F;
  const TClock::time_point Start;
  TWordClauses Clauses;
  TSearchModel Model;
  std::unique_ptr<TSumBound> Sum;
  int Ceiling = 0;

  std::vector<TWord> Cubes;
  // Runs parallel to Cubes, as does Refuted; both lists are fixed before the threads start and are
  // read without the lock.
  std::vector<int> CubeCeilings;
  std::unique_ptr<std::atomic<bool>[]> Refuted;
  std::atomic<std::size_t> Next{0};
  // The weakest link the next set must reach, one above the best known once there is one.
  std::atomic<int> Goal{0};
  std::atomic<bool> Stop{false};
  std::atomic<int> End{static_cast<int>(TDesignEnd::Done)};
  std::atomic<unsigned> Working{0};

  std::mutex Lock;  // guards the best set
  int Best = -1;
  TWord BestWord;
};

TCubeRun::TCubeRun(const TDesignRequest& request, unsigned threads)
    : Request(request),
      Threads(std::max(1u, threads)),
      N(request.Target.Dice),
      F(request.Target.Faces),
      Start(TClock::now()),
      Clauses(N, F) {
  const int pairs = F * F;
  // As the one-thread climb: a cycle of three dice and more always gets
  // past half, so the counters start there.
  for (int d = 0; d < N; ++d) Clauses.CountWins(d, (d + 1) % N, pairs / 2);
  Clauses.LowestFaceIsDie0();
  // The goal starts where the counters start and only rises, so AtLeast is not asked for less than
  // they count.
  Goal = pairs / 2;

  // The cubes come from the branch-and-bound's own bounds, with its turn
  // fixed the same way (the lowest face is die 0).
  Model.N = N;
  Model.F = F;
  Model.UseMemo = false;
  Model.FirstLetterZero = true;
  Model.BaseNeed.assign(static_cast<std::size_t>(N * N), 0);
  // One bit mask per die of the dice it must beat: for 3 dice 2, 4 and 1.
  std::array<std::uint8_t, 8> out{};
  for (int d = 0; d < N; ++d) {
    Model.Links.emplace_back(d, (d + 1) % N);
    out[d] |= static_cast<std::uint8_t>(1u << ((d + 1) % N));
  }
  Sum = std::make_unique<TSumBound>(N, F, out, kSumTableEntries);
  // Model holds a plain pointer; Sum keeps the bound alive as long as the run.
  if (Sum->Usable()) Model.Sum = Sum.get();
  Model.LimitFloors = LimitFloors(N, F);
}

// Called by the workers, by their solvers and by Run's loop. End is written before Stop, so that
// whoever sees the stop can read its reason. The time counts from construction, annealing
// included, and a TimeLimit of 0 means none.
bool TCubeRun::ShouldStop() {
  if (Stop.load()) return true;
  if (Request.Cancel && Request.Cancel->load()) {
    End = static_cast<int>(TDesignEnd::Stopped);
    Stop = true;
  } else if (Request.TimeLimit > 0 && SecondsSince(Start) >= Request.TimeLimit) {
    End = static_cast<int>(TDesignEnd::TimedOut);
    Stop = true;
  }
  return Stop.load();
}

int TCubeRun::CurrentGoal() {
  // A best raised outside this run through KnownBest lifts the goal here as well.
  if (Request.KnownBest) RaiseTo(Goal, Request.KnownBest->load() + 1);
  return Goal.load();
}

void TCubeRun::Found(const TWord& word) {
  // The link is counted from the word because a set may pass the goal: asked for 20 and given 22,
  // the next goal is 23.
  const int link = WeakestLink(WordWins(word, N), N);
  {
    std::lock_guard guard(Lock);
    if (link <= Best) return;
    Best = link;
    BestWord = word;
  }
  RaiseTo(Goal, link + 1);
  if (Request.KnownBest) RaiseTo(*Request.KnownBest, link);
}

void TCubeRun::MakeCubes() {
  TSearchShared shared;
  shared.LinkNeed = CurrentGoal();
  TWordSearch splitter(Model, shared);
  // The empty prefix gives a ceiling for the whole search.
  Ceiling = splitter.LinkCeiling({});
  const int length = N * F;
  for (int depth = 1;; ++depth) {
    Cubes = splitter.Prefixes(depth);
    static const std::size_t per =
        std::getenv("KD_CUBES") ? std::atoi(std::getenv("KD_CUBES")) : kCubesPerThread;
    // With 8 threads and the default the depth grows until there are 512 cubes or half the word is
    // fixed. An empty list leaves the workers nothing to do, and OpenCeiling then returns -1.
    if (Cubes.size() >= per * Threads || depth >= length / 2 || Cubes.empty()) break;
  }
  // The highest ceilings first, so that a stopped run's bound falls early.
  std::vector<std::pair<int, std::size_t>> order;
  // Ceilings are negated so that the ascending sort puts the highest first; the sign is turned
  // back below.
  for (std::size_t k = 0; k < Cubes.size(); ++k)
    order.emplace_back(-splitter.LinkCeiling(Cubes[k]), k);
  std::stable_sort(order.begin(), order.end());
  std::vector<TWord> cubes;
  for (const auto& [ceiling, k] : order) {
    cubes.push_back(std::move(Cubes[k]));
    CubeCeilings.push_back(-ceiling);
  }
  Cubes.swap(cubes);
  // make_unique value-initializes the array, so each flag starts false.
  Refuted = std::make_unique<std::atomic<bool>[]>(Cubes.size());
}

// The clauses are loaded once per thread. Prefix and goal are only assumed, so the solver can keep
// what it learned from one cube to the next.
void TCubeRun::Worker() {
  CaDiCaL::Solver solver;
  for (const int lit : Clauses.Clauses()) solver.add(lit);
  TStopper stopper(*this);
  solver.connect_terminator(&stopper);
  while (!ShouldStop()) {
    const std::size_t k = Next.fetch_add(1);
    if (k >= Cubes.size()) break;
    const std::vector<int> prefix = Clauses.Prefix(Cubes[k]);
    while (!ShouldStop()) {
      const int goal = CurrentGoal();
      if (goal > std::min(Ceiling, CubeCeilings[k])) {
        Refuted[k] = true;  // its bounds alone rule the goal out
        break;
      }
      // Assumptions hold for a single solve, so prefix and links are given again each time round.
      for (const int lit : prefix) solver.assume(lit);
      for (int d = 0; d < N; ++d) solver.assume(Clauses.AtLeast(d, (d + 1) % N, goal));
      const auto t0 = TClock::now();
      const int answer = solver.solve();
      if (std::getenv("KD_TRACE"))
        std::fprintf(stderr, "cube %zu goal %d answer %d %.3f s at %.2f\n", k, goal, answer,
                     SecondsSince(t0), SecondsSince(Start));
      if (answer == 10) {
        Found(Clauses.Word([&](int v) { return solver.val(v) > 0; }));
        continue;  // the same cube again, above the set just found
      }
      // 10 means satisfiable and 20 unsatisfiable. An interrupted solve gives 0 and must leave the
      // cube open.
      if (answer == 20) Refuted[k] = true;
      break;
    }
  }
  // The stopper is destroyed before the solver, which must not keep a pointer to it.
  solver.disconnect_terminator();
}

int TCubeRun::OpenCeiling() const {
  int ceiling = -1;
  for (std::size_t k = 0; k < Cubes.size(); ++k)
    if (!Refuted[k]) ceiling = std::max(ceiling, CubeCeilings[k]);
  return ceiling;
}

TDesignResult TCubeRun::Run() {
  TDesignResult result;
  result.Method = "solver on " + std::to_string(Threads) + " threads";
  // The annealer's first round gives the cubes a goal near the top.
  if (Request.Anneal) {
    std::vector<int> needs(static_cast<std::size_t>(N * N), 0);
    TWordAnneal first(N, F, needs, Model.Links, 12345);
    const std::atomic<bool> never{false};
    first.Run(true, 1, 1, never, [this](const TWord& word, int) { Found(word); });
  }
  MakeCubes();
  if (std::getenv("KD_TRACE"))
    std::fprintf(stderr, "%zu cubes, best %d at %.2f s\n", Cubes.size(), Best, SecondsSince(Start));
  // Set before the threads start, or the loop below could see 0 and end at once.
  Working = Threads;
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < Threads; ++t)
    threads.emplace_back([this] {
      Worker();
      --Working;
    });
  // Dated a second back so that the first report is not held up by the 200 ms spacing.
  auto lastProgress = TClock::now() - std::chrono::seconds(1);
  while (Working.load() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ShouldStop();
    if (Request.Progress && TClock::now() - lastProgress >= std::chrono::milliseconds(200)) {
      lastProgress = TClock::now();
      TDesignProgress p;
      {
        std::lock_guard guard(Lock);
        p.Best = Best;
      }
      // The open cubes may all have ceilings below the best found, so the bound is held at Best or
      // above.
      p.Bound = std::max(p.Best, std::min(Ceiling, OpenCeiling()));
      p.Seconds = SecondsSince(Start);
      Request.Progress(p);
    }
  }
  for (std::thread& thread : threads) thread.join();

  result.End = static_cast<TDesignEnd>(End.load());
  result.Best = Best;
  if (Best >= 0) result.Words.push_back(BestWord);
  const int open = OpenCeiling();
  if (open < 0 && result.End == TDesignEnd::Done) {
    // Every cube refuted at a goal no higher than the last: none reaches it.
    result.Bound = std::min(Ceiling, Goal.load() - 1);
    // If KnownBest brought 23 from outside while this run found 22, Goal is 24 and the bound 23
    // (Ceiling permitting): nothing passes 23, but this run holds no set that reaches it.
    result.Complete = Best == result.Bound;
  } else {
    result.Bound = std::max(Best, std::min(Ceiling, open));
  }
  result.Seconds = SecondsSince(Start);
  return result;
}

}  // namespace

TDesignResult RunSolverCubes(const TDesignRequest& request, unsigned threads) {
  return TCubeRun(request, threads).Run();
}
