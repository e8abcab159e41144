// The yardstick of the set searches: every closed chain of a beats matrix by
// plain depth-first search over all simple paths, no pruning.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

using TCycle = std::vector<std::int32_t>;
using TBeats = std::vector<std::vector<std::uint8_t>>;  // [a][b]: a beats b

// Every sequence of distinct dice of length 1..maxSet in which each beats the
// next and the last the first, kept when its first die is its smallest. Sorted.
inline std::vector<TCycle> BruteForceCycles(const TBeats& beats, int maxSet) {
  const auto n = static_cast<std::int32_t>(beats.size());
  std::vector<TCycle> found;
  TCycle path;
  std::vector<std::uint8_t> on(n, 0);
  auto extend = [&](auto&& self) -> void {
    const std::int32_t first = path.front();
    if (beats[path.back()][first] && *std::min_element(path.begin(), path.end()) == first)
      found.push_back(path);
    if (static_cast<int>(path.size()) == maxSet) return;
    for (std::int32_t v = first + 1; v < n; ++v) {
      if (on[v] || !beats[path.back()][v]) continue;
      on[v] = 1;
      path.push_back(v);
      self(self);
      path.pop_back();
      on[v] = 0;
    }
  };
  for (std::int32_t s = 0; s < n; ++s) {
    path = {s};
    on[s] = 1;
    extend(extend);
    on[s] = 0;
  }
  std::sort(found.begin(), found.end());
  return found;
}
