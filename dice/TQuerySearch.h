// The every-set-once walk asked a query (TSetQuery) on a built defeat graph:
// sets that hold required dice, dice that share no values or show them all,
// and the strongest sets of each size.
//
// Required dice: the walk runs on a copy of the graph in which the smallest
// required die comes first and is the only start, so it meets only chains
// through it; each is then written from its own smallest die. Disjoint sets:
// two dice that share a value never follow each other, so those edges are
// left out of the copy. Strongest sets: the distinct win counts of the edges
// are tried from the largest down, each on the graph of the edges that reach
// it, with sets only of the sizes still open; a size is settled by the first
// count at which it closes, and the chains found there are its answer, since
// each of them has its weakest link at that count. The search ends as soon
// as every size is settled, long before the counts near the rule's own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "DiceParams.h"
#include "SetQuery.h"
#include "TEverySetSearch.h"

class TGraphList;
class TRunState;
class TSolutions;

class TQuerySearch {
 public:
  TQuerySearch(const TGraphList& graph, TRunState& state, TSolutions& solutions,
               const TSearchParams& params, const TSetQuery& query);
  ~TQuerySearch();
  TQuerySearch(const TQuerySearch&) = delete;
  TQuerySearch& operator=(const TQuerySearch&) = delete;

  bool CountOnly = false;
  // Node indices every set must hold, beside the query's die texts, which
  // Walk adds to them.
  std::vector<std::int32_t> RequiredNodes;
  TEverySetSearch::TLayout Layout = TEverySetSearch::TLayout::Automatic;

  // The walk phase of a run, as TEverySetSearch::Walk.
  void Walk();

  // Sets found by size, Counts()[k] for k dice.
  const std::vector<std::int64_t>& Counts() const { return SetCounts; }
  // With Strongest: BestWins()[k] is the win count of the weakest link of
  // the strongest sets of k dice (k from 3), -1 where no set has k dice.
  const std::vector<std::int32_t>& BestWins() const { return Best; }
  // "Strongest sets: 3 dice 2 at 7/12, 4 dice 1 at 2/3" (pairs: the face
  // pairs of a link), or "Strongest sets: none".
  static std::string StrongestText(const std::vector<std::int64_t>& counts,
                                   const std::vector<std::int32_t>& best, std::int32_t pairs);

 private:
  struct TCopy;

  bool Accept(const std::int32_t* chain, std::int32_t length);
  void WalkOnce(const TGraphList& graph, const TSearchParams& params, std::int32_t startLimit);
  void WalkStrongest();
  void ShowStatus(const std::string& line);

  const TGraphList& Graph;
  TRunState& State;
  TSolutions& Solutions;
  const TSearchParams& Params;
  const TSetQuery& Query;

  std::vector<std::uint32_t> Masks;  // node -> the values it shows (filters only)
  std::uint32_t AllValues = 0;
  std::vector<std::int32_t> Original;  // index in the walked copy -> node index
  std::vector<std::uint8_t> Open;      // Strongest: sizes not yet settled
  std::vector<std::int32_t> Mapped;    // the chain being recorded, in node indices
  std::int32_t CurrentWins = -1;       // Strongest: the count being tried
  std::vector<std::int64_t> SetCounts;
  std::vector<std::int32_t> Best;
};
