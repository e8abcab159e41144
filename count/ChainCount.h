// The number of closed chains of 3 or 4 different dice (each beats the next,
// the last beats the first), each cyclic order once, among all dice of F
// sorted faces with values 1..N: by the dynamic program, never by listing.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BeatRule.h"
#include "TChainDP.h"
#include "TCountPattern.h"
#include "U128.h"

class TWorkerPool;

inline TBeatRule OverHalfRule() {
  TBeatRule rule;
  rule.Kind = TBeatRuleKind::OverHalf;
  return rule;
}

struct TCountRequest {
  int Faces = 6;
  std::uint64_t MaxFace = 7;
  TBeatRule Rule = OverHalfRule();
  int SetSize = 3;
};

inline constexpr int kMaxCountFaces = 20;

// What a count will do, known before it starts.
struct TCountPlan {
  TU128 Dice = 0;  // C(N + F - 1, F)
  TU128 Sets = 0;  // C(Dice, SetSize): the sets of different dice
  TLinkRule Link;
  std::vector<TCountPattern> Patterns;  // the cycle alone, or its merges with repeats
  std::uint64_t States = 0;             // of the largest table
  std::uint64_t PeakBytes = 0;          // the largest table: they are built one after another
  double Work = 0;                      // of all tables, in TDPSize::Work units
};

// Checks the request and sizes the tables. Refuses (nothing, `error` set)
// faces outside 1..20, a max face below 1, sets other than 3 and 4, and
// requests where a count could pass 128 bits: the ordered choices of
// SetSize dice, Dice^SetSize, bound every number the count adds up.
std::optional<TCountPlan> PlanCount(const TCountRequest& request, std::string& error);

// The plan's time on `threads` threads, from the speed measured on the
// development machine (see the README).
double EstimatedSeconds(const TCountPlan& plan, unsigned threads);

// The chains, each cyclic order once; nothing when `stop` turned nonzero.
// `done` counts the plan's Work as it is done. Throws std::bad_alloc.
std::optional<TU128> CountChains(const TCountRequest& request, const TCountPlan& plan,
                                 TWorkerPool& pool, const std::atomic<int>& stop,
                                 std::atomic<std::uint64_t>& done);
