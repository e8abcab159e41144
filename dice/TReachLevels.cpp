#include "TReachLevels.h"

#include <algorithm>
#include <bit>

#include "TWorkerPool.h"
#include "UTGraphSearch.h"

std::uint64_t TReachLevels::BytesFor(std::int32_t n, int faceCount, int deepest) {
  const std::uint64_t words = (static_cast<std::uint64_t>(n) + 63) / 64;
  return (static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(deepest) + 1) * words * 8 +
         static_cast<std::uint64_t>(n) * faceCount * sizeof(std::int32_t);
}

void TReachLevels::Build(const TGraphList& graph, std::vector<std::int32_t> below, int faceCount,
                         int deepest, TWorkerPool& pool) {
  N = graph.Count();
  Words = (N + 63) / 64;
  Faces = faceCount;
  Deepest = std::max(deepest, 0);
  Below = std::move(below);
  Rev.assign(static_cast<std::size_t>(N) * Words, 0);
  // Word w of every row holds the bits of sources 64 w .. 64 w + 63 only,
  // so workers given whole runs of words never write the same word; runs
  // of 16 words keep them off each other's cache lines too.
  constexpr std::int32_t kRun = 16;
  pool.ParallelFor(0, (Words + kRun - 1) / kRun, [&](std::int64_t r, unsigned) {
    const auto begin = static_cast<std::int32_t>(r * kRun * 64);
    const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(N, (r + 1) * kRun * 64));
    for (std::int32_t i = begin; i < end; ++i) {
      const TNode& node = graph.Objects(i);
      const std::uint64_t bit = std::uint64_t{1} << (i & 63);
      const std::int32_t w = i >> 6;
      for (std::int32_t e = 0; e < node.EdgeCount; ++e)
        Rev[static_cast<std::size_t>(node.Edges[e].Target) * Words + w] |= bit;
    }
  });
  Levels.assign(static_cast<std::size_t>(Deepest + 1) * Words, 0);
}

void TReachLevels::Prepare(std::int32_t first) {
  std::copy(Row(first), Row(first) + Words, Level(0));
  for (int k = 1; k <= Deepest; ++k) {
    const std::uint64_t* near = Level(k - 1);
    std::uint64_t* next = Level(k);
    std::copy(near, near + Words, next);
    // Members of the level before already added their rows, and a minimal
    // member of this level that was in the one before was minimal there.
    const std::uint64_t* older = k >= 2 ? Level(k - 2) : nullptr;
    bool grew = false;
    for (std::int32_t w = 0; w < Words; ++w)
      for (std::uint64_t m = older != nullptr ? near[w] & ~older[w] : near[w]; m != 0; m &= m - 1) {
        const std::int32_t x = w * 64 + std::countr_zero(m);
        // A member with a member just below it adds nothing of its own.
        const std::int32_t* down = &Below[static_cast<std::size_t>(x) * Faces];
        bool minimal = true;
        for (int i = 0; i < Faces && minimal; ++i)
          minimal = down[i] < 0 || ((near[down[i] >> 6] >> (down[i] & 63)) & 1) == 0;
        if (!minimal) continue;
        const std::uint64_t* row = Row(x);
        for (std::int32_t j = 0; j < Words; ++j) {
          grew |= (row[j] & ~next[j]) != 0;
          next[j] |= row[j];
        }
      }
    if (!grew) {
      for (int rest = k + 1; rest <= Deepest; ++rest) std::copy(near, near + Words, Level(rest));
      return;
    }
  }
}
