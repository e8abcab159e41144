// What the branch-and-bound run asks of a search over one task (a prefix):
// the search over words without ties, or the one over words with ties for
// targets where ties matter. The run hands out the tasks, lists the sets in
// word order and keeps the best; a search only walks its subtree.
#pragma once

#include "DesignWord.h"
#include "TWordSearch.h"

#include <cstdint>
#include <functional>
#include <vector>

class TTaskSearch {
 public:
  // Called at each complete word that meets the target; false ends the run.
  using TLeaf = std::function<bool(const TWord& word)>;
  virtual ~TTaskSearch() = default;

  // Every completion of `prefix`; true when the subtree holds no set (and it
  // was not stopped). `task` is the prefix's place in the run's list.
  virtual bool Run(const TWord& prefix, const TLeaf& leaf, std::int64_t task) = 0;
  // The prefixes of length `depth` that pass the bounds, in word order.
  virtual std::vector<TWord> Prefixes(int depth) = 0;
  // The largest link need a prefix can still meet, by the bounds (-1: none).
  virtual int LinkCeiling(const TWord& prefix) = 0;
  // The last Run ended early (the shared stop, the cut-off or its leaf).
  virtual bool WasStopped() const = 0;
};

// The search over words without ties, as a task search.
class TWordTaskSearch : public TTaskSearch {
 public:
  TWordTaskSearch(const TSearchModel& model, TSearchShared& shared) : Search(model, shared) {}
  bool Run(const TWord& prefix, const TLeaf& leaf, std::int64_t task) override {
    return Search.Run(prefix, leaf, task);
  }
  std::vector<TWord> Prefixes(int depth) override { return Search.Prefixes(depth); }
  int LinkCeiling(const TWord& prefix) override { return Search.LinkCeiling(prefix); }
  bool WasStopped() const override { return Search.WasStopped(); }

 private:
  TWordSearch Search;
};
