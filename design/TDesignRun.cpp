#include "TDesignRun.h"

#include "BranchRun.h"
#include "SolverRun.h"
#include "TWordSearch.h"

#include <algorithm>

TDesignResult RunDesign(const TDesignRequest& request) {
  if (request.Method == TDesignMethod::Solver ||
      (request.Method == TDesignMethod::Auto && PreferSolver(request)))
    return RunSolver(request);
  return RunBranch(request);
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
