// The "every set once" walk: every closed chain D1 > D2 > ... > Dk > D1 of
// the finalized defeat graph with k from 1 to MaxSetSize, each cyclic order
// reported once, written from its smallest die (by node index).
//
// A cycle never leaves a strongly connected component, so the graph is split
// into components first and each cycle is started at its smallest die s,
// using only the dice above s in the component of s. A die is followed only
// when its fewest edges back to s fit in the room left on the chain; these
// distances come from a reverse breadth-first search per start die. Within
// one start the chains come out in ascending order of their index sequences
// (a chain before its extensions), so the whole output is in that order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DiceParams.h"

class TGraphList;
class TRunState;
class TWorkPacer;
class TSolutions;

// The window's check box for this mode, and its one-line help text.
inline constexpr const char* kEverySetOnceCaption = "List every set once";
inline constexpr const char* kEverySetOnceHelp =
    "Lists each closed chain once, from its smallest die; \"Begin search from:\" and the stop "
    "after the dice that begin with 1 do not apply.";

class TEverySetSearch {
 public:
  // How the dice of one component and their edges are held while walking.
  enum class TLayout {
    Automatic,  // bit rows when they are no larger than the edge lists would be
    BitRows,    // one row of bits per die: the dice it beats
    EdgeLists,  // sorted lists of the dice each die beats and is beaten by
  };

  TEverySetSearch(const TGraphList& graph, TRunState& state, TSolutions& solutions,
                  const TSearchParams& params);
  ~TEverySetSearch();
  TEverySetSearch(const TEverySetSearch&) = delete;
  TEverySetSearch& operator=(const TEverySetSearch&) = delete;

  // Counts the sets without recording them or telling the host about each.
  bool CountOnly = false;
  TLayout Layout = TLayout::Automatic;

  // The walk phase of a run: status lines, yields and stop tests as in the
  // default walk (TDiceSearch::ExtendChain); at its end the last status line
  // gives the counts by size.
  void Walk();

  // Sets found by size: Counts()[k] for k dice, k from 1 to MaxSetSize.
  const std::vector<std::int64_t>& Counts() const { return SetCounts; }
  // "Sets found: 3 dice 9780, 4 dice 12", or "Sets found: none".
  static std::string CountsText(const std::vector<std::int64_t>& counts);

  static constexpr const char* kDoneLine = "Every set found once. ";

 private:
  struct TComponent;

  // Replaces the last status line (the walk's line) and shows it.
  void ShowStatus(const std::string& line);
  // Both false when the run was stopped meanwhile.
  bool SplitComponents(TWorkPacer& pacer);
  bool PrepareComponent(TComponent& c, TWorkPacer& pacer) const;
  bool WalkFrom(std::int32_t start);
  void DistancesBits(const TComponent& c, std::int32_t s);
  void DistancesLists(const TComponent& c, std::int32_t s);
  bool ExtendBits(const TComponent& c, std::int32_t s, std::int32_t current, std::int32_t length);
  bool ExtendLists(const TComponent& c, std::int32_t s, std::int32_t current, std::int32_t length);
  bool Follow(const TComponent& c, std::int32_t s, std::int32_t v, std::int32_t length,
              bool closes);
  void Record(std::int32_t length);

  const TGraphList& Graph;
  TRunState& State;
  TSolutions& Solutions;
  const TSearchParams& Params;

  std::vector<TComponent> Components;
  std::vector<std::int32_t> ComponentOf;  // node -> component, -1 for a die in no cycle
  std::vector<std::int32_t> LocalOf;      // node -> its rank within its component
  std::vector<std::uint8_t> SelfBeats;

  std::vector<std::int32_t> Chain;  // node indices at 1..length, Chain[0] = 0
  std::vector<std::uint64_t> Path;  // local dice on the chain (bit rows)
  std::vector<std::uint8_t> OnPath;
  // Bit rows: Within[j - 1] holds the dice above s with at most j edges back
  // to s; j runs to Levels, beyond which the sets no longer grow.
  std::vector<std::vector<std::uint64_t>> Within;
  std::int32_t Levels = 0;
  // Edge lists: the fewest edges back to s (kFar out of reach).
  std::vector<std::uint8_t> Dist;
  std::vector<std::int32_t> Touched, Frontier, NextFrontier;

  std::vector<std::int64_t> SetCounts;
};
