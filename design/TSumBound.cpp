#include "TSumBound.h"

#include <algorithm>
#include <limits>

TSumBound::TSumBound(int dice, int faces, const std::array<std::uint8_t, 8>& outMask,
                     std::size_t maxEntries) {
  std::int64_t size = 1;
  for (int d = 0; d < dice; ++d) {
    Strides[d] = size;
    size *= faces + 1;
    if (static_cast<std::size_t>(size) > maxEntries) return;
  }
  Full = size - 1;
  Least.assign(static_cast<std::size_t>(size), 0);
  // The lowest remaining letter x sits below every other remaining letter,
  // so it costs each pair (x, y) of P the remaining y letters. Indices of
  // smaller count vectors come first, so each entry's parts are ready.
  std::array<int, 8> r{};
  for (std::int64_t index = 1; index < size; ++index) {
    for (int d = 0; d < dice; ++d) {
      if (++r[d] <= faces) break;
      r[d] = 0;
    }
    int best = std::numeric_limits<int>::max();
    for (int x = 0; x < dice; ++x) {
      if (r[x] == 0) continue;
      int cost = Least[static_cast<std::size_t>(index - Strides[x])];
      for (int y = 0; y < dice; ++y)
        if (outMask[x] >> y & 1) cost += r[y];
      best = std::min(best, cost);
    }
    Least[static_cast<std::size_t>(index)] = best;
  }
}
