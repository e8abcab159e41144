#include "TDesignRun.h"

#include "BranchRun.h"
#include "SolverRun.h"
#include "TWordSearch.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Both methods at once, the solver on one thread and the branch-and-bound on
// the others; the first that proves its answer stops the other. Each finds
// what the other misses: the solver a set at a tight ceiling with many dice,
// the branch-and-bound the proof below a loose one with few.
TDesignResult RunBoth(const TDesignRequest& request, unsigned threads) {
  std::atomic<bool> stopBranch{false}, stopSolver{false};
  std::atomic<int> finished{0};
  TDesignRequest branch = request, solver = request;
  branch.Threads = threads - 1;
  branch.Method = TDesignMethod::Branch;
  branch.Cancel = &stopBranch;
  branch.Progress = nullptr;
  solver.Threads = 1;
  solver.Method = TDesignMethod::Solver;
  solver.Cancel = &stopSolver;
  solver.Progress = nullptr;
  TDesignResult byBranch, bySolver;
  std::thread branchThread([&] {
    byBranch = RunBranch(branch);
    if (byBranch.Complete) stopSolver = true;
    ++finished;
  });
  std::thread solverThread([&] {
    bySolver = RunSolver(solver);
    if (bySolver.Complete) stopBranch = true;
    ++finished;
  });
  const auto start = std::chrono::steady_clock::now();
  bool cancelled = false;
  while (finished.load() < 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (request.Cancel && request.Cancel->load() && !cancelled) {
      cancelled = true;
      stopBranch = stopSolver = true;
    }
    if (request.Progress) {
      TDesignProgress p;
      p.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      request.Progress(p);
    }
  }
  branchThread.join();
  solverThread.join();
  // The proved answer wins; else the best set and the tighter bound of both.
  TDesignResult result = bySolver.Complete && !byBranch.Complete ? bySolver : byBranch;
  if (!result.Complete) {
    if (bySolver.Best > result.Best) {
      result.Best = bySolver.Best;
      result.Words = bySolver.Words;
    }
    if (result.Words.empty()) result.Words = bySolver.Words;
    if (bySolver.Bound >= 0) result.Bound = std::min(result.Bound, bySolver.Bound);
    result.Complete = result.Best >= 0 && result.Best == result.Bound;
    result.End = cancelled ? TDesignEnd::Stopped : std::max(byBranch.End, bySolver.End);
    if (result.Complete) result.End = TDesignEnd::Done;
  }
  result.Method = byBranch.Complete ? "branch-and-bound (beside the solver)"
                : bySolver.Complete ? "solver (beside the branch-and-bound)"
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
  if (!SolverTakes(request)) return RunBranch(request);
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
  TSearchShared shared;
  TWordSearch search(model, shared);
  return search.LinkCeiling({});
}
