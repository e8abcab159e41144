#include "TDesignRun.h"

#include "BranchRun.h"
#include "CycleLimit.h"
#include "SolverRun.h"
#include "TWordSearch.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Both methods at once, the solver on one thread and the branch-and-bound on
// the others; the first that proves its answer stops the other. By the
// benchmark the solver refutes quicker with many dice and on matrices, the
// branch-and-bound with three dice of many faces, and its annealer finds
// sets where neither proves anything.
TDesignResult RunBoth(const TDesignRequest& request, unsigned threads) {
  std::atomic<bool> stopBranch{false}, stopSolver{false};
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
  std::thread branchThread([&] {
    const auto wait = std::chrono::steady_clock::now() + std::chrono::duration<double>(delay);
    while (std::chrono::steady_clock::now() < wait && !stopBranch)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (branch.TimeLimit > 0) branch.TimeLimit = std::max(0.001, branch.TimeLimit - delay);
    if (!stopBranch) byBranch = RunBranch(branch);
    if (byBranch.Complete) stopSolver = true;
    ++finished;
  });
  std::thread solverThread([&] {
    bySolver = RunSolver(solver);
    // Proved, stopped or out of time: the other has nothing left to add
    // either way (it keeps the same time limit).
    stopBranch = true;
    ++finished;
  });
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
  return result;
}

}  // namespace

TDesignResult RunDesign(const TDesignRequest& request) {
  const unsigned threads =
      request.Threads ? request.Threads : std::max(1u, std::thread::hardware_concurrency());
  switch (request.Method) {
    case TDesignMethod::Branch:
      return RunBranch(request);
    case TDesignMethod::Solver:
      return RunSolver(request);
    case TDesignMethod::Auto:
      break;
  }
  if (!SolverTakes(request) || !SolverFits(request)) return RunBranch(request);
  if (threads >= 2) return RunBoth(request, threads);
  return PreferSolver(request) ? RunSolver(request) : RunBranch(request);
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
