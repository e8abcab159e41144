#include "SolverRun.h"

#include "BranchRun.h"
#include "CycleLimit.h"
#include "TWordClauses.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;

class TStopper : public CaDiCaL::Terminator {
 public:
  TStopper(const TDesignRequest& request, TClock::time_point start)
      : Request(request), Start(start) {}
  bool terminate() override {
    if (Request.Cancel && Request.Cancel->load()) {
      End = TDesignEnd::Stopped;
      return true;
    }
    if (Request.TimeLimit > 0 &&
        std::chrono::duration<double>(TClock::now() - Start).count() >= Request.TimeLimit) {
      End = TDesignEnd::TimedOut;
      return true;
    }
    return false;
  }
  TDesignEnd End = TDesignEnd::Done;

 private:
  const TDesignRequest& Request;
  TClock::time_point Start;
};

}  // namespace

bool SolverTakes(const TDesignRequest& request) {
  return !request.All && request.Target.MaxValues == 0;
}

bool SolverFits(const TDesignRequest& request) {
  // The transitivity clauses of every three dice dominate; past a few
  // million of them CaDiCaL needs gigabytes before its first decision.
  const std::uint64_t n = static_cast<std::uint64_t>(request.Target.Dice);
  const std::uint64_t f = static_cast<std::uint64_t>(request.Target.Faces);
  return n * (n - 1) * (n - 2) / 6 * f * f * f * 2 <= 4000000;
}

bool PreferSolver(const TDesignRequest& request) {
  return request.Target.Dice >= 4;
}

TDesignResult RunSolver(const TDesignRequest& request) {
  const TDesignTarget& t = request.Target;
  if (!SolverTakes(request)) return RunBranch(request);
  const auto start = TClock::now();
  TDesignResult result;
  result.Method = "solver";
  const int n = t.Dice, pairs = t.Pairs();
  const bool maximise = t.Kind == TDesignKind::Cycle && t.Maximize;
  const std::vector<int> need = PairNeeds(t, t.Kind == TDesignKind::Cycle ? t.CycleLeast : 0);

  TWordClauses clauses(n, t.Faces);
  // Maximising, links are asked for more than half and then one more than
  // each model's weakest link; a cycle of n >= 3 dice always gets past half.
  const int lowest = maximise ? pairs / 2 : 0;
  std::vector<std::pair<int, int>> counted;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      if (x == y) continue;
      const bool link = t.Kind == TDesignKind::Cycle && y == (x + 1) % n;
      const int least = maximise && link ? lowest : need[x * n + y];
      if (least > 0 || (maximise && link)) {
        clauses.CountWins(x, y, least);
        counted.emplace_back(x, y);
      }
    }
  if (t.Kind == TDesignKind::Cycle) clauses.LowestFaceIsDie0();

  CaDiCaL::Solver solver;
  for (const int lit : clauses.Clauses()) solver.add(lit);
  TStopper stopper(request, start);
  solver.connect_terminator(&stopper);

  int goal = maximise ? lowest : 0;
  // The ceiling of the sum bound and the limit ends the climb without a last
  // refutation where a model reaches it; the sum table is built first only
  // where it is small, and otherwise for the bound of a stopped run.
  std::size_t entries = 1;
  for (int d = 0; d < n; ++d) entries *= static_cast<std::size_t>(t.Faces + 1);
  const bool ceilingFirst = maximise && entries <= (std::size_t{1} << 21);
  // Otherwise the limit alone (CycleLimit.h), which costs nothing.
  const int ceiling = !maximise      ? pairs
                      : ceilingFirst ? CycleCeiling(n, t.Faces, 0)
                                     : LimitCeiling(n, t.Faces);
  result.Bound = maximise && ceiling < pairs ? ceiling : -1;
  while (true) {
    // A set the other method found lifts the goal past it at once: the climb
    // to it costs the solver as much as the last refutation (three dice of
    // 33 faces: 13.4 s of 27 s).
    if (maximise && request.KnownBest) goal = std::max(goal, request.KnownBest->load() + 1);
    if (maximise && goal > ceiling) {
      // The other's set reaches the ceiling: nothing left to refute here.
      result.Bound = ceiling;
      break;
    }
    for (const auto& [x, y] : counted) {
      const bool link = t.Kind == TDesignKind::Cycle && y == (x + 1) % n;
      solver.assume(clauses.AtLeast(x, y, maximise && link ? goal : need[x * n + y]));
    }
    const int answer = solver.solve();
    if (answer == 10) {
      const TWord word = clauses.Word([&](int v) { return solver.val(v) > 0; });
      result.Words = {word};
      if (!maximise) {
        result.Complete = true;
        break;
      }
      result.Best = WeakestLink(WordWins(word, n), n);
      goal = result.Best + 1;
      if (request.Progress) {
        TDesignProgress p;
        p.Best = result.Best;
        p.Bound = result.Bound;
        p.Found = 1;
        p.Seconds = std::chrono::duration<double>(TClock::now() - start).count();
        request.Progress(p);
      }
      if (goal > ceiling) {
        result.Complete = true;
        result.Bound = result.Best;
        break;
      }
      continue;
    }
    if (answer == 20) {
      if (maximise && goal == lowest) {
        // Not even half: rare and small; the branch-and-bound takes it.
        TDesignRequest rest = request;
        rest.Method = TDesignMethod::Branch;
        rest.KnownBest = nullptr;
        return RunBranch(rest);
      }
      if (maximise) {
        // No set reaches the goal. With a set of its own just below it, the
        // solver has the whole answer; after a jump past the other's set,
        // the bound alone, which the caller joins to that set.
        result.Bound = goal - 1;
        result.Complete = result.Best == result.Bound;
      } else {
        result.Complete = true;
      }
      break;
    }
    result.End = stopper.End;
    if (maximise && !ceilingFirst)
      result.Bound = std::max(result.Best, CycleCeiling(n, t.Faces, 0));
    break;
  }
  solver.disconnect_terminator();
  result.Seconds = std::chrono::duration<double>(TClock::now() - start).count();
  return result;
}
