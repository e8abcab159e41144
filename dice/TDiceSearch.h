// The search behind the Solve/Stop button: the parameters, the defeat graph,
// the walk for closed chains and the solutions. The run owns its state (the
// parameters it read, its status lines, its stop flag, whether it runs); a
// host only shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DiceParams.h"
#include "TRunState.h"
#include "TSearchHost.h"
#include "TSolutions.h"
#include "UTGraphSearch.h"

// Who asks a run to stop. The button and the close set the stop flag to 1,
// a click into the solutions box to 2.
enum class TStopBy {
  Button,  // also turns the button back to "Solve", writes the stop line and yields
  Close,
  SolutionClick,
};

// How the last run ended.
enum class TRunEnd {
  Finished,     // every start die walked, or the cut-off after the dice with a 1
  Stopped,      // by the button, the close, a click, or the host (a signal)
  NoMemory,     // the graph would not fit: refused before it was stored
  OutOfMemory,  // memory ran out while the run went on
  ListFull,     // the solution records would not fit: the solutions found stay
};

class TDiceSearch {
 public:
  explicit TDiceSearch(TSearchHost& host);
  ~TDiceSearch();
  TDiceSearch(const TDiceSearch&) = delete;
  TDiceSearch& operator=(const TDiceSearch&) = delete;

  // Reads the parameters from the field texts. When the start-die text does
  // not hold FaceCount items, the host's field is corrected to the all-ones
  // die and the start die read last is kept.
  void ReadParams(const TFieldTexts& fields);
  // Starts a run with the field texts; returns when it has ended. Nothing
  // starts while a run, stopped or not, is still returning.
  void Start(const TFieldTexts& fields);
  // Asks the running search to stop; it ends at its next test of the flag.
  // By the button only while the button reads "Stop" (CanStop); the others
  // also set the flag while no run goes on (the next start clears it).
  void RequestStop(TStopBy by);

  bool Running() const { return IsRunning; }
  // The button reads "Stop": a run goes on and its button was not pressed.
  bool CanStop() const { return StopOffered; }
  const char* Caption() const { return StopOffered ? kStopCaption : kSolveCaption; }
  int Tag() const { return State.Tag(); }

  const std::vector<std::string>& StatusLines() const { return State.Lines(); }
  const TRunState& Status() const { return State; }

  // The parameters as last read. A run works on those read at its start.
  const TSearchParams& Params() const { return LastRead; }
  const TSearchParams& RunParams() const { return Run; }

  const TGraphList& Graph() const { return *GraphPtr; }
  const TSolutions& Solutions() const { return SolutionList; }

  // Threads for phase 2 (0: one per CPU the process may use; never more
  // than those) and the memory the graph may take (0: the least room the
  // machine, the control group and the resource limits leave).
  unsigned Threads = 0;
  std::uint64_t MemoryLimit = 0;
  // While phase 2 runs its status line ends with how far it is (", 41 %"),
  // redrawn at most once per this interval; the phase's own line replaces
  // it when the phase ends. Tests set 0 to see every step.
  std::int64_t ProgressIntervalMs = 250;
  // How the walk finds the dice that can still close a chain: reverse edge
  // lists or rows of bits (TReachLevels), by default whichever is smaller.
  enum class TWalkRows { Automatic, BitRows, EdgeLists };
  TWalkRows WalkRows = TWalkRows::Automatic;
  // Phase 3 lists every set once (TEverySetSearch) in place of the walk;
  // with CountOnly it only counts them, by size, into SetCounts.
  bool EverySetOnce = false;
  bool CountOnly = false;
  const std::vector<std::int64_t>& SetCounts() const { return Counts; }

  // Keep only the newest solution record (a host that writes each solution
  // out as it comes): the run's memory stays flat however many it finds.
  bool KeepOnlyNewestSolution = false;
  // The memory the solution records may take (0: what the process's limits
  // leave when they grow).
  std::uint64_t SolutionsMemoryLimit = 0;
  TRunEnd LastEnd() const { return Ending; }
  // What the last run's graph was estimated to need when the guard looked.
  std::uint64_t LastGraphBytes() const { return GraphBytes; }

  // Calls of ExtendChain made by the last run (for measuring).
  std::int64_t CallCount() const { return Calls; }

  static constexpr const char* kSolveCaption = "Solve";
  static constexpr const char* kStopCaption = "Stop";
  static constexpr const char* kStopLine = "Search stopped by user";

 private:
  struct TWalkData;

  TRunEnd RunPhases(bool everySetOnce, bool countOnly);
  // False when the run was stopped while the dice were made.
  bool BuildNodes();
  enum class TEdgeResult { Built, Stopped, NoMemory };
  TEdgeResult BuildEdges(std::int64_t& pairs);
  // Both passes of phase 2 go over every die: `done` of `total` steps.
  using TEdgeProgress = std::function<void(std::int64_t done, std::int64_t total)>;
  TEdgeResult BuildEdgesShowing(std::int64_t& pairs, const TEdgeProgress& progress);
  void EndRun();
  void Walk();
  // The walk from First, with Chain[1..ChainLen] ending at Current.
  void ExtendChain(std::int32_t First, std::int32_t Current);
  // False when the run was stopped while preparing.
  bool PrepareStart(std::int32_t first);
  // Whether a closing die (one that beats the start die) is at most k edges
  // away from v. Remembered per start die.
  bool CanClose(std::int32_t v, int k);
  // Whether the walk's preparation uses rows of bits for this graph.
  bool UseReachLevels(std::int32_t n, std::uint64_t edges) const;
  // For each die, the dice one face lower (-1: none), in generation order.
  static std::vector<std::int32_t> BelowDice(const std::vector<std::uint8_t>& faces, int f);

  TSearchHost& Host;
  TRunState State;
  TSearchParams LastRead = DefaultSearchParams();
  TSearchParams Run;
  std::unique_ptr<TGraphList> GraphPtr;
  TSolutions SolutionList;
  std::unique_ptr<TWalkData> Data;
  std::vector<std::int32_t> Chain;
  std::int32_t ChainLen = 0;
  std::vector<std::uint8_t> InChain;
  std::vector<std::int64_t> Counts;
  bool IsRunning = false;
  bool StopOffered = false;
  TRunEnd Ending = TRunEnd::Finished;
  std::uint64_t GraphBytes = 0;
  std::int64_t Calls = 0;
};
