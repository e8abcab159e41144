// The dynamic program behind the count of distinct faces: how many ways put
// the numbers 1 to D*F each on one face of D dice of F faces so that die 0
// beats die 1, die 1 beats die 2, ..., die D-1 beats die 0 (at least Need of
// the F*F face pairs won on each link; numbers never tie).
//
// The numbers are placed one after another from 1 up, each on one die, so a
// state is a group (how many faces of each die hold a number) and, per link
// i > i+1, h = wins + (F - n_i) n_{i+1} - Need: the faces still to come on i
// beat every face of i+1 placed, so h + Need is the least the link ends with.
// Placing a number on i leaves h as it is; placing it on i+1 adds F - n_i.
// h >= 0 is a won link (kept as 0), below -(F - n_i)(F - n_{i+1}) a lost one
// (dropped). Only two totals of placed faces are kept at a time, and of a
// group and its rotations only one (the chain looks alike from every die).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "U128.h"

class TWorkerPool;

inline constexpr int kMaxDistinctDice = 6;

struct TDistinctSize {
  std::uint64_t States = 0;     // of all groups stored
  std::uint64_t PeakBytes = 0;  // the two largest neighbouring totals and the group records
  double Work = 0;              // additions of one count into another
};

class TDistinctDP {
 public:
  // dice 2 to 6, faces 1 or more, with (faces + 1)^dice at most 2^24 groups.
  TDistinctDP(int dice, int faces, std::int64_t need);

  // Exact, without building the table.
  TDistinctSize Size() const { return SizeOf; }

  // Fills the table total by total, the groups of a total in parallel.
  // False when `stop` turned nonzero first; `done` grows by the Work done.
  // Throws std::bad_alloc when a total does not fit. Counts are kept modulo
  // 2^128: exact whenever the number of all placements fits.
  bool Run(TWorkerPool& pool, const std::atomic<int>& stop, std::atomic<std::uint64_t>& done);

  // After Run: the placements that satisfy every link, any die holding 1
  // (modulo Modulus when it is set).
  TU128 Total() const { return Result; }

  // Nonzero (below 2^62): every count is kept modulo this instead of 2^128,
  // so that a second run gives the residue a number past 128 bits needs.
  std::uint64_t Modulus = 0;

 private:
  struct TGroup {
    std::int32_t N[kMaxDistinctDice] = {};
    std::int32_t Lo[kMaxDistinctDice] = {}, Hi[kMaxDistinctDice] = {};
    std::int64_t Stride[kMaxDistinctDice] = {};
    std::uint64_t States = 0;  // 0: no state of this group can end with every link won
    std::uint64_t Base = 0;    // its first count within its total's buffer
    std::int64_t Canon = 0;    // the rotation of this group that is stored
    std::int32_t Shift = 0;    // die k there is die k + Shift here
    double PullWork = 0;       // the states of the groups it is filled from
  };

  void LinkRange(int link, const std::int32_t* n, std::int32_t& lo, std::int32_t& hi) const;
  // Adds the counts of every group one face below into `target`'s states
  // whose link 0 has an index in [from0, to0).
  void Pull(std::int64_t target, std::int32_t from0, std::int32_t to0, const TU128* below,
            TU128* here, std::atomic<std::uint64_t>& done, const std::atomic<int>& stop) const;

  int Dice, Faces;
  std::int64_t Need;
  std::vector<std::int64_t> Radix;
  std::vector<TGroup> Groups;
  std::vector<std::vector<std::int64_t>> Waves;  // stored groups by total faces placed
  std::vector<std::uint64_t> WaveCells;
  TDistinctSize SizeOf;
  TU128 Result = 0;
};
