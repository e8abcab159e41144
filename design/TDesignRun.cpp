#include "TDesignRun.h"

#include "BranchRun.h"
#include "CycleLimit.h"
#include "SolverRun.h"
#include "SystemCpus.h"
#include "TWordSearch.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>
#include <thread>

namespace {

// GNU time's maximum resident size of the solver alone less 16 MB, over its
// clauses below, in runs of 4 s: 3 dice of 20, 30 and 40 faces 460, 850 and
// 850 bytes, 5 dice of 16 faces 210 (learnt clauses grow with the time).
constexpr std::uint64_t kSolverBytesPerClause = 900;

// What the solver takes, by its clauses: the transitivity of every three
// dice, the monotone rows and columns of every two, and each pair's count.
std::uint64_t SolverBytes(const TDesignRequest& request) {
  const std::uint64_t n = static_cast<std::uint64_t>(request.Target.Dice);
  const std::uint64_t f = static_cast<std::uint64_t>(request.Target.Faces);
  const std::uint64_t clauses = n * (n - 1) * (n - 2) / 6 * f * f * f * 2 +
                                n * (n - 1) / 2 * f * f * 2 + n * (n - 1) * f * f * f;
  return clauses * kSolverBytesPerClause + (std::uint64_t{16} << 20);
}

bool SolverMemoryFits(const TDesignRequest& request) {
  const std::uint64_t bytes = SolverBytes(request);
  const TMemoryLimit limit = request.MemoryLimit != 0
                                 ? TMemoryLimit{request.MemoryLimit, TMemoryLimitKind::Machine}
                                 : MemoryLimitFor(bytes);
  return bytes <= limit.Bytes;
}

TDesignResult SolverRefused(const TDesignRequest& request) {
  TDesignResult result;
  result.Method = "solver";
  result.End = TDesignEnd::NoMemory;
  result.MemoryNeeded = SolverBytes(request);
  result.Memory = request.MemoryLimit != 0
                      ? TMemoryLimit{request.MemoryLimit, TMemoryLimitKind::Machine}
                      : MemoryLimitFor(result.MemoryNeeded);
  return result;
}

// Both methods at once, the solver on one thread and the branch-and-bound on
// the others; the first that proves its answer stops the other. By the
// benchmark the solver refutes quicker with many dice and on matrices, the
// branch-and-bound with three dice of many faces, and its annealer finds
// sets where neither proves anything.
TDesignResult RunBoth(const TDesignRequest& request, unsigned threads) {
  std::atomic<bool> stopBranch{false}, stopSolver{false}, solverGone{false};
  std::atomic<int> finished{0};
  TDesignRequest branch = request, solver = request;
  branch.Threads = threads - 1;
  branch.Method = TDesignMethod::Branch;
  branch.Cancel = &stopBranch;
  solver.Threads = 1;
  solver.Method = TDesignMethod::Solver;
  solver.Cancel = &stopSolver;
  // The branch-and-bound's annealer finds strong sets long before the
  // solver's climb gets there: the solver starts its refutations above them.
  std::atomic<int> known{-1};
  branch.KnownBest = solver.KnownBest = &known;
  // What each has found and proved so far, for the combined progress.
  std::atomic<int> branchBest{-1}, solverBest{-1}, branchBound{-1}, solverBound{-1};
  std::atomic<std::uint64_t> nodes{0};
  branch.Progress = [&](const TDesignProgress& p) {
    branchBest = p.Best;
    branchBound = p.Bound;
    nodes = p.Nodes;
  };
  solver.Progress = [&](const TDesignProgress& p) {
    solverBest = p.Best;
    solverBound = p.Bound;
  };
  if (!request.Progress) branch.Progress = solver.Progress = nullptr;
  TDesignResult byBranch, bySolver;
  // With four dice and more, and on matrices, the solver wins every row of
  // the benchmark (the branch-and-bound never once); the branch-and-bound
  // (and its annealer) joins only when the solver has not won soon.
  // Beyond the benchmark's sizes both start at once: there the annealer
  // finds sets long before either proves anything.
  const bool solverFirst =
      (request.Target.Dice >= 4 || request.Target.Kind == TDesignKind::Matrix) &&
      request.Target.Dice * request.Target.Faces <= 100;
  const double delay = solverFirst ? 5.0 : 0.0;
  std::thread branchThread, solverThread;
  try {
    branchThread = std::thread([&] {
      const auto wait = std::chrono::steady_clock::now() + std::chrono::duration<double>(delay);
      while (std::chrono::steady_clock::now() < wait && !stopBranch && !solverGone)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (branch.TimeLimit > 0) branch.TimeLimit = std::max(0.001, branch.TimeLimit - delay);
      try {
        if (!stopBranch) byBranch = RunBranch(branch);
      } catch (const std::bad_alloc&) {
        byBranch = TDesignResult{};
        byBranch.End = TDesignEnd::NoMemory;
        byBranch.Memory = MemoryLimitFor(kUnweighedBytes);
      }
      if (byBranch.Complete) stopSolver = true;
      ++finished;
    });
    solverThread = std::thread([&] {
      try {
        bySolver = RunSolver(solver);
      } catch (const std::bad_alloc&) {
        // The branch-and-bound goes on alone.
        bySolver = TDesignResult{};
        bySolver.End = TDesignEnd::NoMemory;
        bySolver.Memory = MemoryLimitFor(kUnweighedBytes);
      }
      // Proved, stopped or out of time: the other has nothing left to add
      // either way (it keeps the same time limit). Out of memory, it has.
      if (bySolver.End == TDesignEnd::NoMemory)
        solverGone = true;
      else
        stopBranch = true;
      ++finished;
    });
  } catch (const std::system_error&) {
    // No second thread to be had: the branch-and-bound alone, on this one.
    stopBranch = stopSolver = true;
    if (branchThread.joinable()) branchThread.join();
    TDesignRequest alone = request;
    alone.Threads = 1;
    return RunBranch(alone);
  }
  const auto start = std::chrono::steady_clock::now();
  bool cancelled = false;
  auto lastProgress = start - std::chrono::seconds(1);
  while (finished.load() < 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (request.Cancel && request.Cancel->load() && !cancelled) {
      cancelled = true;
      stopBranch = stopSolver = true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (request.Progress && now - lastProgress >= std::chrono::milliseconds(200)) {
      lastProgress = now;
      TDesignProgress p;
      p.Best = std::max(branchBest.load(), solverBest.load());
      const int a = branchBound.load(), b = solverBound.load();
      p.Bound = a < 0 ? b : b < 0 ? a : std::min(a, b);
      p.Nodes = nodes.load();
      p.Seconds = std::chrono::duration<double>(now - start).count();
      request.Progress(p);
    }
  }
  branchThread.join();
  solverThread.join();
  // The proved answer wins; else the better set and the tighter bound.
  TDesignResult result;
  if (byBranch.Complete || bySolver.Complete) {
    result = byBranch.Complete ? byBranch : bySolver;
  } else {
    result = byBranch.Best >= bySolver.Best ? byBranch : bySolver;
    if (result.Words.empty())
      result.Words = byBranch.Words.empty() ? bySolver.Words : byBranch.Words;
    int bound = -1;
    for (const int b : {byBranch.Bound, bySolver.Bound})
      if (b >= 0) bound = bound < 0 ? b : std::min(bound, b);
    result.Bound = bound;
    result.Nodes = byBranch.Nodes;
    result.End = cancelled ? TDesignEnd::Stopped : std::max(byBranch.End, bySolver.End);
    if (result.Best >= 0 && result.Best == result.Bound) {
      result.Complete = true;
      result.End = TDesignEnd::Done;
    }
  }
  // Proved by the two together: the branch-and-bound's set and the
  // solver's refutation just above it.
  const bool joined = !byBranch.Complete && !bySolver.Complete && result.Complete;
  result.Method = byBranch.Complete             ? "branch-and-bound (beside the solver)"
                  : bySolver.Complete || joined ? "solver (beside the branch-and-bound)"
                                                : "branch-and-bound and solver";
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.Threads = threads;
  return result;
}

TDesignResult RunMethod(const TDesignRequest& request);

// Whether a word without ties meets the whole target, not only its least wins.
bool MeetsWhole(const TDesignTarget& t, const TWord& word) {
  const int n = t.Dice;
  const std::vector<int> wins = WordWins(word, n);
  if (t.MaxValues > 0 && WordRuns(word) > t.MaxValues) return false;
  if (t.Kind == TDesignKind::Cycle) return true;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      if (x == y) continue;
      const int w = wins[x * n + y];
      if (w < t.Least[x * n + y] || w > t.Most[x * n + y]) return false;
      if (!t.MoreWins.empty() && t.MoreWins[x * n + y] && w <= wins[y * n + x]) return false;
    }
  return true;
}

// A target where ties matter. A set with ties that meets it meets its least
// wins alone, and so does that set with its ties broken (which never lowers
// a win count): when no word without ties meets the least wins (more wins
// than losses asks for one win at least), no set meets the target, and the
// quick methods for words say so. A word they find may meet the whole
// target as well. Otherwise the search over words with ties decides, on
// the time that is left; the first look takes at most a few seconds.
TDesignResult RunTied(const TDesignRequest& request) {
  const auto start = std::chrono::steady_clock::now();
  const auto since = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const TDesignTarget& t = request.Target;
  if (request.LeastFirst && !(t.Kind == TDesignKind::Cycle && t.Maximize)) {
    TDesignRequest least = request;
    least.All = false;
    least.Limit = 0;
    least.OnSet = nullptr;
    least.Progress = nullptr;
    least.TimeLimit = std::min(request.TimeLimit > 0 ? request.TimeLimit / 2 : 2.0, 2.0);
    TDesignTarget& r = least.Target;
    r.MaxValues = 0;
    if (r.Kind == TDesignKind::Matrix)
      for (std::size_t k = 0; k < r.Most.size(); ++k) {
        if (k < r.MoreWins.size() && r.MoreWins[k]) r.Least[k] = std::max(r.Least[k], 1);
        r.Most[k] = r.Pairs();
      }
    if (!r.MoreWins.empty()) std::fill(r.MoreWins.begin(), r.MoreWins.end(), 0);
    TDesignResult found = RunMethod(least);
    if (found.End == TDesignEnd::Done && found.Complete && found.Words.empty()) {
      found.Method += " (no set meets the least wins alone)";
      found.Seconds = since();
      return found;
    }
    if (!request.All && !found.Words.empty() && MeetsWhole(t, found.Words[0])) {
      found.Complete = true;
      found.End = TDesignEnd::Done;
      found.Seconds = since();
      return found;
    }
    if (request.Cancel && request.Cancel->load()) {
      found.Words.clear();
      found.Complete = false;
      found.End = TDesignEnd::Stopped;
      found.Seconds = since();
      return found;
    }
  }
  TDesignRequest rest = request;
  if (request.TimeLimit > 0) rest.TimeLimit = std::max(0.001, request.TimeLimit - since());
  TDesignResult result = RunBranch(rest);
  result.Seconds = since();
  return result;
}

// Words without ties decide targets of least wins alone; the others go to
// the search over words with ties (after the look above), which the solver
// does not encode.
TDesignResult RunMethod(const TDesignRequest& request) {
  const unsigned threads = request.Threads;
  if (request.Target.NeedsTies()) return RunTied(request);
  switch (request.Method) {
    case TDesignMethod::Branch:
      return RunBranch(request);
    case TDesignMethod::Solver:
      if (!SolverMemoryFits(request)) return SolverRefused(request);
      return RunSolver(request);
    case TDesignMethod::Auto:
      break;
  }
  if (!SolverTakes(request) || !SolverFits(request) || !SolverMemoryFits(request))
    return RunBranch(request);
  if (threads >= 2) return RunBoth(request, threads);
  return PreferSolver(request) ? RunSolver(request) : RunBranch(request);
}

}  // namespace

unsigned DesignThreads(const TDesignRequest& request) {
  return request.Threads ? request.Threads : UsableCpuCount();
}

TDesignResult RunDesign(const TDesignRequest& asked) {
  // The CPUs this process may use (its affinity mask and its control
  // group's quota), not the machine's, unless a count is given.
  TDesignRequest request = asked;
  request.Threads = DesignThreads(asked);
  TDesignResult result = RunMethod(request);
  if (result.Threads == 0) result.Threads = 1;
  return result;
}

int CycleCeiling(int dice, int faces, int maxValues) {
  TSearchModel model;
  model.N = dice;
  model.F = faces;
  model.MaxRuns = maxValues;
  model.UseMemo = false;
  model.BaseNeed.assign(static_cast<std::size_t>(dice * dice), 0);
  std::array<std::uint8_t, 8> out{};
  for (int d = 0; d < dice; ++d) {
    model.Links.emplace_back(d, (d + 1) % dice);
    out[d] |= static_cast<std::uint8_t>(1u << ((d + 1) % dice));
  }
  const TSumBound sum(dice, faces, out, std::size_t{1} << 25);
  if (sum.Usable()) model.Sum = &sum;
  model.LimitFloors = LimitFloors(dice, faces);
  TSearchShared shared;
  TWordSearch search(model, shared);
  return std::min(search.LinkCeiling({}), LimitCeiling(dice, faces));
}
