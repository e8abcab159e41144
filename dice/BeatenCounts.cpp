#include "BeatenCounts.h"

#include <algorithm>
#include <vector>

void CountBeatenDice(const std::uint8_t* faces, std::int32_t begin, std::int32_t end, int faceCount,
                     int maxFace, int least, std::int32_t* out) {
  const int f = faceCount;
  if (least > f * f) {
    std::fill(out, out + (end - begin), 0);
    return;
  }
  const int t = std::max(least, 0);  // sums at or above t share column t
  const int cols = t + 1;
  // Multisets of k values out of a range of r values: C(r + k - 1, k).
  std::vector<std::int64_t> multi(static_cast<std::size_t>(maxFace + 1) * (f + 1), 0);
  auto ways = [&](int r, int k) -> std::int64_t& {
    return multi[static_cast<std::size_t>(r) * (f + 1) + k];
  };
  for (int r = 0; r <= maxFace; ++r) {
    ways(r, 0) = 1;
    for (int k = 1; k <= f; ++k) ways(r, k) = r == 0 ? 0 : ways(r, k - 1) * (r + k - 1) / k;
  }
  // level[j][c * cols + s]: ways to pick c of b's faces below A's face j + 1
  // (values 1 .. a_(j+1) - 1) winning s pairs. Level 0 is the empty pick.
  const std::size_t cells = static_cast<std::size_t>(f + 1) * cols;
  std::vector<std::int64_t> level(static_cast<std::size_t>(f + 1) * cells, 0);
  level[0] = 1;
  const std::uint8_t* previous = nullptr;
  for (std::int32_t i = begin; i < end; ++i) {
    const std::uint8_t* a = faces + static_cast<std::size_t>(i) * f;
    int same = 0;  // levels 1 .. same are still those of the previous die
    if (previous != nullptr)
      while (same < f && a[same] == previous[same]) ++same;
    for (int j = same + 1; j <= f; ++j) {
      // Values a_(j-1) .. a_j - 1 (from 1 for j = 1) lie below f - j + 1 of A's faces.
      const int range = a[j - 1] - (j == 1 ? 1 : a[j - 2]);
      const int weight = f - j + 1;
      const std::int64_t* from = &level[static_cast<std::size_t>(j - 1) * cells];
      std::int64_t* to = &level[static_cast<std::size_t>(j) * cells];
      std::fill(to, to + cells, 0);
      for (int c = 0; c <= f; ++c)
        for (int s = 0; s < cols; ++s) {
          const std::int64_t here = from[c * cols + s];
          if (here == 0) continue;
          for (int k = 0; c + k <= f; ++k) {
            const std::int64_t w = ways(range, k);
            if (w == 0) break;
            to[(c + k) * cols + std::min(t, s + k * weight)] += here * w;
          }
        }
    }
    // The values from a_f up win nothing: b's other faces all go there.
    const std::int64_t* last = &level[static_cast<std::size_t>(f) * cells];
    const int top = maxFace - a[f - 1] + 1;
    std::int64_t count = 0;
    for (int c = 0; c <= f; ++c) count += last[c * cols + t] * ways(top, f - c);
    out[i - begin] = static_cast<std::int32_t>(count);
    previous = a;
  }
}
