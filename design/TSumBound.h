// A bound on how much the rest of a word must take from the targets, as a
// whole. For a set P of ordered pairs (x, y), every letter x placed below a
// letter y costs the wins of x over y one pair. Over all words of the
// remaining letters, the least total cost to P is a number that depends on
// the remaining counts alone; a prefix whose slacks on P add up to less
// cannot be completed. Tabled once per search over every count vector.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class TSumBound {
 public:
  // outMask[x] has bit y for each pair (x, y) in P. Builds nothing (Usable()
  // false) when the table of (faces + 1)^dice entries would pass maxEntries.
  TSumBound(int dice, int faces, const std::array<std::uint8_t, 8>& outMask,
            std::size_t maxEntries);

  bool Usable() const { return !Least.empty(); }
  // Index of a remaining count vector: sum of remaining[d] * Stride(d).
  std::int64_t Stride(int die) const { return Strides[die]; }
  std::int64_t FullIndex() const { return Full; }
  // The least total cost to P of any word of the remaining counts at `index`.
  int LeastCost(std::int64_t index) const { return Least[static_cast<std::size_t>(index)]; }

 private:
  std::array<std::int64_t, 8> Strides{};
  std::int64_t Full = 0;
  std::vector<std::int32_t> Least;
};
