// The dynamic program behind the count: how many assignments of dice (F
// sorted faces, values 1..N) to the names of a pattern satisfy all its links.
//
// Dice are built together, value by value, from the lowest. Only the order
// of the values matters, so the table walks the distinct values a set uses
// as steps (each step places at least one face) and keeps, per state, one
// count for each number of steps taken; the count for values 1..N is then
// the sum over k of C(N, k) times the assignments that use exactly k steps.
//
// A state is a group (how many faces of each die are placed) and one
// number per link i > j. For a share rule (at least Need winning pairs of
// F*F) it is h = wins + (F - n_i) n_j - Need: the faces of i still to come
// beat every face of j placed, so h + Need is the least the link can end
// with and h + (F - n_i)(F - n_j) + Need the most. h >= 0 means the link is
// won (kept at 0), below -(F - n_i)(F - n_j) it is lost (the state is
// dropped). For more-wins it is h = wins - losses + F (n_j - n_i) - 1, won
// from (F - n_i)(F - n_j) up (kept there) and lost below minus that. Both
// are also bounded by the pairs placed so far, so a link has at most
// min(n_i n_j, (F - n_i)(F - n_j)) + 1 or so values in a group.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "CountCells.h"
#include "TCountPattern.h"
#include "U128.h"

class TWorkerPool;

// The most dice (and links) a pattern of the table may have.
inline constexpr int kMaxTableDice = 6;

struct TLinkRule {
  bool MoreWins = false;  // wins > losses; otherwise wins >= Need
  std::int64_t Need = 0;  // the least winning pairs of F * F
};

struct TDPSize {
  std::uint64_t States = 0;  // states of all groups
  std::uint64_t Bytes = 0;   // the table and its group records
  double Work = 0;           // additions of one count into another
};

class TChainDP {
 public:
  // faces 1 to 20, maxFace >= 1, a pattern of 1 to kMaxTableDice dice and links.
  TChainDP(int faces, std::uint64_t maxFace, TLinkRule rule, const TCountPattern& pattern);

  // Exact, without building the table.
  TDPSize Size() const { return SizeOf; }

  // Fills the table, groups of equal face totals in parallel. Returns false
  // when `stop` turned nonzero first. `done` grows by the Work of each group
  // finished. Throws std::bad_alloc when the table does not fit.
  bool Run(TWorkerPool& pool, const std::atomic<int>& stop, std::atomic<std::uint64_t>& done);

  // After Run: the assignments that use exactly k distinct values, k from 0.
  std::vector<TU128> StepCounts() const;
  // After Run: the assignments with values 1..maxFace, modulo 2^128 (exact
  // whenever the true number fits).
  TU128 Total() const;

 private:
  struct TGroup {
    std::int32_t N[kMaxTableDice] = {};  // faces placed per die
    std::int32_t Lo[kMaxTableDice] = {}, Hi[kMaxTableDice] = {};
    std::int64_t Stride[kMaxTableDice] = {};
    std::uint64_t States = 0;  // 0: no state of this group can end in a satisfied pattern
    std::int32_t Steps = 0;    // counts per state: steps 0 .. Steps - 1
    std::uint64_t Base = 0;    // position of its first count in the table
    std::int64_t Canon = 0;    // the rotation of this group that is stored
    std::int32_t Shift = 0;    // die i there is die i + Shift here
    double PullWork = 0;       // the states of all groups below, times their steps
  };

  // Parts of the constructor: each group's faces, link ranges and stored rotation, the table's
  // layout (returns its cells), the work of each group and of all.
  void DescribeGroups(bool cycle);
  std::uint64_t PlaceGroups();
  void MeasureWork();
  void LinkRange(int link, const std::int32_t* n, std::int32_t& lo, std::int32_t& hi) const;
  std::int64_t Delta(int link, const std::int32_t* from, const std::int32_t* to) const;
  // Adds every group below into the target states whose first link has
  // an index in [from0, to0).
  void Pull(std::int64_t target, std::int32_t from0, std::int32_t to0,
            std::atomic<std::uint64_t>& done, std::vector<std::int64_t>& maps,
            const std::atomic<int>& stop);

  int Faces;
  std::uint64_t MaxFace;
  TLinkRule Rule;
  TCountPattern Pattern;
  int Links;
  std::int32_t MaxSteps;  // min(maxFace, dice * faces)
  std::vector<TGroup> Groups;
  std::vector<std::vector<std::int64_t>> Waves;  // groups by total faces placed
  std::uint64_t Cells = 0;
  TCountCells Table;
  TDPSize SizeOf;
};
