// The search behind the Solve/Stop button: the parameters, the defeat graph,
// the walk for closed chains and the solutions, driven through a host that
// stands for the main window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DiceParams.h"
#include "TSearchHost.h"
#include "TSolutions.h"
#include "UTGraphSearch.h"

class TDiceSearch {
 public:
  explicit TDiceSearch(TSearchHost& host);
  ~TDiceSearch();
  TDiceSearch(const TDiceSearch&) = delete;
  TDiceSearch& operator=(const TDiceSearch&) = delete;

  // Re-reads the parameters from the host's fields; corrects the start-die
  // edit when its text does not hold FaceCount items.
  void SpinEditChange();
  // The window's first activation: parameters, an empty solution list and
  // an empty graph.
  void FormActivate();
  // Starts a run, or stops the running one when the caption reads "Stop".
  // A click while a stopped run is still returning starts nothing.
  void SolvebtnClick();

  // The parameters as last read. A run works on those read at its start.
  const TSearchParams& Params() const { return Current; }
  const TSearchParams& RunParams() const { return Run; }
  bool Running() const { return IsRunning; }

  const TGraphList& Graph() const { return *GraphPtr; }
  const TSolutions& Solutions() const { return SolutionList; }

  // The walk from First, with Chain[1..ChainLen] ending at Current.
  void ExtendChain(std::int32_t First, std::int32_t Current);

  std::vector<std::int32_t> Chain;
  std::int32_t ChainLen = 0;
  std::vector<std::uint8_t> InChain;

  // Threads for phase 2 (0: one per core) and the memory a run may use
  // (0: what the machine has free).
  unsigned Threads = 0;
  // How the walk finds the dice that can still close a chain: reverse edge
  // lists or rows of bits (TReachLevels), by default whichever is smaller.
  enum class TWalkRows { Automatic, BitRows, EdgeLists };
  TWalkRows WalkRows = TWalkRows::Automatic;
  std::uint64_t MemoryLimit = 0;
  // Phase 3 lists every set once (TEverySetSearch) in place of the walk;
  // with CountOnly it only counts them, by size, into SetCounts.
  bool EverySetOnce = false;
  bool CountOnly = false;
  std::vector<std::int64_t> SetCounts;

  // Calls of ExtendChain made by the last run (for measuring).
  std::int64_t CallCount() const { return Calls; }

 private:
  struct TWalkData;

  void NewGraph();  // an empty graph whose messages reach the host
  void BuildNodes();
  enum class TEdgeResult { Built, Stopped, NoMemory };
  TEdgeResult BuildEdges(std::int64_t& pairs);
  void EndRun();
  void Walk();
  void PrepareStart(std::int32_t first);
  // Whether a closing die (one that beats the start die) is at most k edges
  // away from v. Remembered per start die.
  bool CanClose(std::int32_t v, int k);
  // Whether the walk's preparation uses rows of bits for this graph.
  bool UseReachLevels(std::int32_t n, std::uint64_t edges) const;
  // For each die, the dice one face lower (-1: none), in generation order.
  static std::vector<std::int32_t> BelowDice(const std::vector<std::uint8_t>& faces, int f);

  TSearchHost& Host;
  TSearchParams Current;
  TSearchParams Run;
  std::unique_ptr<TGraphList> GraphPtr;
  TSolutions SolutionList;
  std::unique_ptr<TWalkData> Data;
  bool IsRunning = false;
  std::int64_t Calls = 0;
};
