// The branch-and-bound over words with ties (DesignWord.h), for the targets
// that words without ties cannot decide: at most or exactly so many wins,
// more wins than losses, at most so many values. One symbol at a time,
// lowest first: a letter that opens a value of its own, or one tied to the
// letter before it.
//
// Bounds: a face x placed now beats every face of y below its level and no
// face of y placed later but tied or above, so after a prefix the final wins
// of x over y lie between what they are plus x's remaining faces times y's
// faces below the open level (when x may still join it, else all of y's
// placed faces) and that plus x's remaining faces times all of y's other
// faces. A pair whose range misses its target is dead, and so is "more wins
// than losses" when x's most cannot pass y's least.
#pragma once

#include "TTaskSearch.h"

#include <array>
#include <cstdint>
#include <vector>

struct TLevelBounds {
  std::vector<int> Least, Most;        // n * n: wins of x over y
  std::vector<std::uint8_t> MoreWins;  // n * n: x wins more pairs from y than it loses
};

class TLevelSearch : public TTaskSearch {
 public:
  TLevelSearch(const TSearchModel& model, const TLevelBounds& bounds, TSearchShared& shared);

  bool Run(const TWord& prefix, const TLeaf& leaf, std::int64_t task) override;
  std::vector<TWord> Prefixes(int depth) override;
  int LinkCeiling(const TWord& prefix) override;
  bool WasStopped() const override { return Stopped; }

 private:
  struct TUndo {
    std::array<int, 8> Level;
    std::array<int, 8> Row;
    std::uint32_t Mask;
    int Size, Values, Last;
    bool Continued;
  };

  void Reset();
  bool Place(std::uint8_t symbol, int depth);  // false when it breaks the form or a bound
  void Unplace(int depth);
  bool Feasible() const;
  bool Dfs(int depth);
  void Poll();
  void RefreshNeed();
  // The open level holds one die's letters alone, two or more: not the form.
  bool MonoLevel() const { return LevelSize >= 2 && (LevelMask & (LevelMask - 1)) == 0; }

  const TSearchModel& Model;
  const TLevelBounds& Bounds;
  TSearchShared& Shared;
  const TLeaf* Leaf = nullptr;
  std::vector<TWord>* Collect = nullptr;
  int CollectDepth = -1;
  int N, F;
  std::vector<std::pair<int, int>> Pairs;  // ordered pairs with a target
  std::array<int, 64> Need{};              // least wins, the links' need included
  std::array<bool, 64> Link{};
  std::array<int, 8> P{};      // placed letters of each die
  std::array<int, 8> Level{};  // of them, in the open level
  std::array<int, 64> W{};     // wins so far of x over y
  std::uint32_t LevelMask = 0;
  int LevelSize = 0, Values = 0, Last = 0;
  bool Continued = false;  // the last letter continues a run: no value of its own yet
  int LinkNeed = 0;
  TWord Word;
  std::vector<TUndo> Undo;
  std::uint64_t LocalNodes = 0;
  bool Stopped = false;
  std::int64_t TaskIndex = -1;
};
