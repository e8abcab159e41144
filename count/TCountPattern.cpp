#include "TCountPattern.h"

#include <algorithm>

namespace {

std::int64_t Factorial(int n) {
  std::int64_t f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

// A merge whose links hold a die beating itself or two dice beating each
// other: no assignment satisfies it under a rule that allows neither.
bool NeedsBothWays(const TCountPattern& p) {
  for (const auto& [i, j] : p.Links)
    if (i == j || std::find(p.Links.begin(), p.Links.end(), std::pair(j, i)) != p.Links.end())
      return true;
  return false;
}

}  // namespace

std::vector<TCountPattern> CyclePatterns(int k, bool bothWays) {
  std::vector<TCountPattern> patterns;
  // Set partitions as restricted growth strings: block[0] = 0 and each
  // block[i] is at most one more than the largest before it.
  std::vector<int> block(k, 0);
  for (;;) {
    const int blocks = *std::max_element(block.begin(), block.end()) + 1;
    {
      TCountPattern p;
      p.Dice = blocks;
      for (int i = 0; i < k; ++i) {
        const std::pair<int, int> link{block[i], block[(i + 1) % k]};
        if (std::find(p.Links.begin(), p.Links.end(), link) == p.Links.end())
          p.Links.push_back(link);
      }
      for (int b = 0; b < blocks; ++b) {
        const auto size = static_cast<int>(std::count(block.begin(), block.end(), b));
        p.Weight *= ((size - 1) % 2 == 0 ? 1 : -1) * Factorial(size - 1);
      }
      if (bothWays || !NeedsBothWays(p)) patterns.push_back(std::move(p));
    }
    // The next string: raise the last position that may grow, reset those after it.
    int i = k - 1;
    while (i > 0) {
      const int prefixMax = *std::max_element(block.begin(), block.begin() + i);
      if (block[i] <= prefixMax) break;
      --i;
    }
    if (i == 0) break;
    ++block[i];
    std::fill(block.begin() + i + 1, block.end(), 0);
  }
  return patterns;
}
