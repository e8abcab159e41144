// The branch-and-bound over words: append one face at a time, lowest first.
// Placing a letter x below the remaining letters of y fixes that x loses to
// them, so the largest wins x can still reach over y drops by their number;
// a pair whose reachable wins fall below its need is dead. On top of that
// per-pair bound: the sum bound of TSumBound, the limit of the cycle on the
// rest of the word, a table of states already refuted (a state is its counts and its slacks,
// whatever prefix led to it), and a first letter fixed where the target's names can be turned
// round.
#pragma once

#include "DesignWord.h"
#include "TSumBound.h"
#include "TWordMemo.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What every searcher of one run shares, read-only.
struct TSearchModel {
  int N = 3, F = 6;
  std::vector<int> BaseNeed;  // n * n lower bounds on final wins
  // Cycle links, whose need follows TSearchShared::LinkNeed (maximising).
  std::vector<std::pair<int, int>> Links;
  int MaxRuns = 0;               // 0: any number of runs
  bool FirstLetterZero = false;  // the names turn round: the lowest face is die 0
  const TSumBound* Sum = nullptr;
  // Cycles of every die: LimitFloors[p] is the most wins of p face pairs the
  // limit lets every link of the rest of the word reach (CycleLimit.h);
  // empty for no such bound.
  std::vector<int> LimitFloors;
  bool UseMemo = true;
  int MemoBitsPerThread = 20;  // 2^bits entries of 16 bytes

  int Length() const { return N * F; }
};

// Changing state of a run, shared by its searchers.
struct TSearchShared {
  std::atomic<int> LinkNeed{0};
  std::atomic<bool> Stop{false};
  std::atomic<std::uint64_t> Nodes{0};
  // Tasks after this one are not needed any more (enough sets listed before).
  std::atomic<std::int64_t> Cutoff{INT64_MAX};
};

class TWordSearch {
 public:
  // Called at each complete word that meets every need; false ends the run.
  using TLeaf = std::function<bool(const TWord& word)>;

  TWordSearch(const TSearchModel& model, TSearchShared& shared);

  // Every completion of `prefix` (which is checked first). Returns true when
  // the subtree holds no word meeting the needs (it was not stopped).
  // `task` is the prefix's place in the run's list (Cutoff compares it).
  bool Run(const TWord& prefix, const TLeaf& leaf, std::int64_t task);
  // The prefixes of length `depth` that pass the bounds, in word order.
  std::vector<TWord> Prefixes(int depth);

  // The largest link need the current state can still meet, by the bounds:
  // the optimistic value of a prefix (after Run(prefix) with no leaf).
  int LinkCeiling(const TWord& prefix);
  // The last Run ended early (the shared stop, the cut-off or its leaf).
  bool WasStopped() const { return Stopped; }

 private:
  bool Dfs(int depth);
  bool Place(int d, int depth);  // false when a bound kills it; undone by Unplace
  void Unplace(int d);           // Runs is restored by the caller
  bool Bounded(int depth);       // the sum bound, the limit and the table of refuted states
  bool PastLimit() const;        // no rest of the word keeps every link within the limit
  void Poll();
  TWordKey Key() const;
  void RefreshNeed();

  const TSearchModel& Model;
  TSearchShared& Shared;
  const TLeaf* Leaf = nullptr;
  std::vector<TWord>* Collect = nullptr;
  int CollectDepth = -1;
  int N, F;
  std::array<int, 8> R{};   // remaining letters of each die
  std::array<int, 64> M{};  // reachable wins of x over y
  std::array<int, 64> Need{};
  std::array<std::uint8_t, 8> Out{};  // pairs (x, y) with a need
  std::vector<std::pair<int, int>> Pairs;
  std::int64_t RIndex = 0;
  int Runs = 0;
  int LinkNeed = 0;
  TWord Word;
  std::uint64_t LocalNodes = 0;
  bool Stopped = false;
  std::int64_t TaskIndex = -1;
  std::unique_ptr<TWordMemo> Memo;
};
