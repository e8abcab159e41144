// The number of closed chains of 3 to 6 different dice (each beats the next,
// the last beats the first), each cyclic order once, among all dice of F
// sorted faces with values 1..N: by a dynamic program or on the graph of the
// dice, never by listing the chains.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BeatRule.h"
#include "BigCount.h"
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
  std::uint64_t MaxFace = 7;  // not used by Distinct
  TBeatRule Rule = OverHalfRule();
  int SetSize = 3;
  // The numbers 1 to SetSize * Faces each on one face; the first die holds 1.
  bool Distinct = false;
  std::uint64_t FaceSum = 0;  // every die's faces add up to this; 0: any
  bool Proper = false;        // the face sum Faces (MaxFace + 1) / 2
};

inline constexpr int kMaxCountFaces = 20;
inline constexpr int kMaxDistinctFaces = 40;
// The graph keeps two bits per pair of dice and costs dice^3 / 64.
inline constexpr std::uint64_t kMaxGraphDice = 1 << 16;
// The graph counts chains of 3 to 6 dice (6 only where no die beats one
// that beats it); the table 3 to kMaxTableDice.
inline constexpr int kMaxGraphSet = 6;
// The table's groups of placed faces, (F + 1)^SetSize, that PlanCount builds.
inline constexpr double kMaxTableGroups = 1 << 21;

enum class TCountMethod : std::uint8_t {
  Table,     // the program over the values, TChainDP
  Graph,     // every die and its beats, TGraphCount
  Distinct,  // the numbers placed one by one, TDistinctDP
};

// What a count will do, known before it starts: the ways it can go and,
// once PickMethod chose, the one it takes.
struct TCountPlan {
  TCountMethod Method = TCountMethod::Table;
  int Faces = 0, SetSize = 0;  // the request's
  TU128 Dice = 0;  // C(N + F - 1, F) or those of the face sum; Distinct: the placements in all
  TU128 Sets = 0;  // C(Dice, SetSize): the sets of different dice; Distinct: the placements
                   // with 1 on the first die
  TLinkRule Link;
  std::vector<TCountPattern> Patterns;  // the cycle alone, or its merges with repeats
  bool TableFits = false, GraphFits = false;
  std::uint64_t TableStates = 0, TableBytes = 0;  // the largest table: one after another
  double TableWork = 0;                           // of all tables, in TDPSize::Work units
  std::uint64_t GraphBytes = 0;
  double GraphWork = 0;
  double GraphBeatsShare = 0;           // sampled: of the ordered pairs of dice, those that beat
  std::vector<std::int32_t> GraphDice;  // ListDice's, when the graph fits
  // The chosen method's.
  std::uint64_t States = 0, PeakBytes = 0;
  double Work = 0;
  // The dice, their sets or the chains may pass 128 bits (the table only):
  // the table's counts by steps still fit, and are summed in GMP.
  bool Wide = false;
  TBig WideDice, WideSets;  // Dice and Sets, whatever their size
};

// Checks the request and sizes each way to count it. Refuses (nothing,
// `error` set) faces outside 1..20 (1..40 distinct), a max face below 1,
// sets other than 3 to 6 (to 5 distinct; 6 with a face sum only where no
// die beats both ways), face sums no die reaches, sets the table has too
// many groups for and the graph cannot take, and
// requests where a count the table keeps could pass 128 bits: the counts by
// steps are bounded by the ordered choices of SetSize dice of the values a
// chain can use, C(min(N, SetSize F) + F - 1, F)^SetSize (distinct: all
// placements). When only Dice^SetSize passes 128 bits the plan is Wide.
std::optional<TCountPlan> PlanCount(const TCountRequest& request, std::string& error);

// Takes the way of least estimated time on `threads` threads among those
// that fit in `memory` bytes (the table when neither does, for the memory
// guard to refuse).
void PickMethod(TCountPlan& plan, unsigned threads, std::uint64_t memory);
// Takes `method` (Table or Graph, one that fits the request).
void UseMethod(TCountPlan& plan, TCountMethod method);

// The time of the chosen method on `threads` threads, from the speed
// measured with count_bench (see the README).
double EstimatedSeconds(const TCountPlan& plan, unsigned threads);
// The time `method` would take.
double EstimatedSeconds(const TCountPlan& plan, TCountMethod method, unsigned threads);

// CountChains of any size, for plans that are Wide or not.
std::optional<TBig> CountChainsWide(const TCountRequest& request, const TCountPlan& plan,
                                    TWorkerPool& pool, const std::atomic<int>& stop,
                                    std::atomic<std::uint64_t>& done);

// The chains, each cyclic order once, of a plan that is not Wide; nothing
// when `stop` turned nonzero.
// `done` counts the plan's Work as it is done. Throws std::bad_alloc.
std::optional<TU128> CountChains(const TCountRequest& request, const TCountPlan& plan,
                                 TWorkerPool& pool, const std::atomic<int>& stop,
                                 std::atomic<std::uint64_t>& done);
