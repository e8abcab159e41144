#include "SixChains.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include "FiveChains.h"
#include "TBeatsGraph.h"
#include "TWorkerPool.h"

// Counted: Main, the tuples (a, b, c, d, e, f) with a > b > c > d and
// d > e > f > a, a != d, as the sum over a != d of H[a][d] H[d][a]. Both
// halves are paths, so what Main holds beyond six different dice are the
// tuples with {b, c} and {e, f} meeting. b = f would make b and a beat each
// other, c = e c and d: only b = e and c = f are left.
//   b = e: triangles b > c > d > b and b > f > a > b through b, a != d: per
//   b, tri(b)^2 ordered pairs of its triangles (tri(b): the pairs (c, d)),
//   less those with a = d, P[b][a]^2 for each a > b. Summed: X = sum of
//   tri^2 - Q, with Q the sum over links u > v of P[v][u]^2.
//   c = f: triangles through c, the same X.
//   both: a > b > c > a and c > d > b with a != d: for each link b > c the
//   ordered pairs of different dice in P[c][b], Q - R with R the sum of P[v][u].
// So 6 chains = Main - 2 X + (Q - R).
std::optional<TU128> SixChains(const TBeatsGraph& graph, TWorkerPool& pool,
                               const std::atomic<int>& stop, std::atomic<std::uint64_t>& done) {
  using TWord = TBeatsGraph::TWord;
  const std::uint64_t n = graph.Dice(), words = graph.Words(), planes = FivePlanes(n);
  for (std::uint64_t a = 0; a < n; ++a)
    if (graph.Beats(a, a) || graph.BothWays(a) != 0)
      throw std::invalid_argument("SixChains: a die beats itself or one that beats it");
  // P[x][y] < n - 1 fits 16 bits while the graph holds at most 2^16 dice.
  std::vector<std::uint16_t> paths(n * n);
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t ix, unsigned) {
    if (stop.load(std::memory_order_relaxed) != 0) return;
    const auto x = static_cast<std::uint64_t>(ix);
    for (std::uint64_t y = 0; y < n; ++y)
      paths[x * n + y] = static_cast<std::uint16_t>(AndCount(graph.Row(x), graph.Column(y), words));
    done.fetch_add(n * words, std::memory_order_relaxed);
  });
  if (stop.load() != 0) return std::nullopt;
  // Plane k of row x: bit y is bit k of P[x][y], the planes of a word together.
  std::vector<TWord> bits(n * planes * words, 0);
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t ix, unsigned) {
    const auto x = static_cast<std::uint64_t>(ix);
    TWord* row = bits.data() + x * planes * words;
    for (std::uint64_t y = 0; y < n; ++y)
      for (std::uint64_t v = paths[x * n + y], k = 0; v != 0; v >>= 1, ++k)
        if ((v & 1) != 0) row[(y / 64) * planes + k] |= TWord{1} << (y % 64);
  });
  auto planesOf = [&](std::uint64_t x) { return bits.data() + x * planes * words; };
  // H[a][d] = PlaneSum(column of d, planes of row a). Blocks of rows a share
  // each row d's planes while they are in the cache.
  constexpr std::uint64_t kBlock = 64;
  const std::uint64_t blocks = (n + kBlock - 1) / kBlock;
  std::vector<TU128> mains(blocks, 0);
  std::vector<std::uint64_t> triangles(n, 0);
  pool.ParallelFor(0, static_cast<std::int64_t>(blocks), [&](std::int64_t ib, unsigned) {
    const std::uint64_t a0 = static_cast<std::uint64_t>(ib) * kBlock;
    const std::uint64_t a1 = std::min(n, a0 + kBlock);
    TU128 sum = 0;
    std::uint64_t sums = 0;
    for (std::uint64_t d = a0; d < n; ++d) {
      if (stop.load(std::memory_order_relaxed) != 0) return;
      for (std::uint64_t a = a0; a < a1 && a <= d; ++a) {
        if (a == d) {
          triangles[a] = PlaneSum(graph.Column(a), planesOf(a), words, planes);
          ++sums;
          continue;
        }
        const std::uint64_t there = PlaneSum(graph.Column(d), planesOf(a), words, planes);
        if (there == 0) {
          sums += 2;  // the way back is not needed
          continue;
        }
        sum +=
            2 * static_cast<TU128>(there) * PlaneSum(graph.Column(a), planesOf(d), words, planes);
        sums += 2;
      }
    }
    mains[ib] = sum;
    done.fetch_add(sums * words * planes, std::memory_order_relaxed);
  });
  if (stop.load() != 0) return std::nullopt;
  TU128 main = 0, squares = 0;
  for (TU128 m : mains) main += m;
  for (std::uint64_t t : triangles) squares += static_cast<TU128>(t) * t;
  TU128 q = 0, r = 0;
  for (std::uint64_t u = 0; u < n; ++u)
    for (std::uint64_t w = 0; w < words; ++w)
      for (TWord m = graph.Row(u)[w]; m != 0; m &= m - 1) {
        const std::uint64_t v = w * 64 + static_cast<std::uint64_t>(std::countr_zero(m));
        const std::uint64_t p = paths[v * n + u];
        q += static_cast<TU128>(p) * p;
        r += p;
      }
  const TU128 twice = squares - q;  // X, for b = e and for c = f
  // Every chain was met once from each of its six dice.
  return (main - 2 * twice + (q - r)) / 6;
}
