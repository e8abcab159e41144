// The search run in its straightforward form: every face against every face
// for each pair, edges added one by one through the graph's text lookups,
// and the walk without pruning, recomputing the closing probability at every
// call. It is the yardstick of the benchmarks and the reference of the
// equivalence tests; the program itself never uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "DiceParams.h"
#include "TRunState.h"
#include "TSearchHost.h"
#include "TSolutions.h"
#include "UTGraphSearch.h"

class TBaselineSearch {
 public:
  explicit TBaselineSearch(TSearchHost& host) : Host(host), State(host) {}

  // One whole run with the parameters of the field texts.
  void Start(const TFieldTexts& fields);
  // Stops the run at its next test of the stop flag (as the close does).
  void Stop() { State.SetTag(1); }
  const std::vector<std::string>& StatusLines() const { return State.Lines(); }

  // The phases on their own, for timing: nodes, then edges.
  void BuildNodes(const TSearchParams& params);
  std::int64_t BuildEdges();

  const TGraphList& Graph() const { return *GraphPtr; }
  const TSolutions& Solutions() const { return SolutionList; }
  std::int64_t CallCount() const { return Calls; }

 private:
  void ExtendChain(std::int32_t First, std::int32_t Current);
  float Prob(std::int32_t a, std::int32_t b) const;

  TSearchHost& Host;
  TRunState State;
  TSearchParams Run;
  std::unique_ptr<TGraphList> GraphPtr = std::make_unique<TGraphList>();
  std::vector<std::vector<int>> Faces;  // by node index
  TSolutions SolutionList;
  std::vector<std::int32_t> Chain;
  std::int32_t ChainLen = 0;
  std::vector<std::uint8_t> InChain;
  std::int64_t Calls = 0;
};
