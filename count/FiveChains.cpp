#include "FiveChains.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "TBeatsGraph.h"
#include "TWorkerPool.h"

// Counted: the tuples (a, b, c, d, e) with a > b > c > d > e > a, a != c,
// b apart from a and c, d and e apart from each other and from a and c, as
// the sum over a != c of P[a][c] T[c][a], where T[c][a] counts the
// three-step paths c > d > e > a with d, e, a, c different:
//   T[c][a] = sum over d in out(c) of P[d][a]                 (U[c][a])
//           - [c > a] P[a][a] - [c > c] P[c][a]              (d = a, d = c)
//           - [c > a] #{d apart from a, c: c > d > c}        (e = c)
// What is left in the sum beyond the chains of five different dice are the
// tuples with b = d or b = e. For b = d: a > b, c and b beat each other,
// b > e > a. Per b, with bd(b) the dice that b beats both ways and tri(b)
// the pairs (e, a) of different dice making b > e > a > b (U[b][b] less
// its term e = b), that is bd(b) tri(b) less the triangles where c is e or
// a: sum over x both ways with b of P[b][x] + P[x][b]. The tuples with
// b = e (b and a both ways, b > c > d > b) come to the same number.
std::uint64_t FivePlanes(std::uint64_t dice) {
  return std::max<std::uint64_t>(1, std::bit_width(dice < 2 ? 0 : dice - 2));
}

std::optional<TU128> FiveChains(const TBeatsGraph& graph, TWorkerPool& pool,
                                const std::atomic<int>& stop, std::atomic<std::uint64_t>& done) {
  using TWord = TBeatsGraph::TWord;
  const std::uint64_t n = graph.Dice(), words = graph.Words(), planes = FivePlanes(n);
  // P[x][y] < n - 1 fits 16 bits while the graph holds at most 2^16 dice.
  std::vector<std::uint16_t> paths(n * n);
  std::vector<std::uint64_t> both(n);
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t ix, unsigned) {
    if (stop.load(std::memory_order_relaxed) != 0) return;
    const auto x = static_cast<std::uint64_t>(ix);
    for (std::uint64_t y = 0; y < n; ++y)
      paths[x * n + y] = static_cast<std::uint16_t>(graph.Between(x, y));
    both[x] = graph.BothWays(x);
    done.fetch_add(n * words, std::memory_order_relaxed);
  });
  if (stop.load() != 0) return std::nullopt;
  // Plane k of column a: bit d is bit k of P[d][a]; the planes of a word
  // lie together, as PlaneSum reads them.
  std::vector<TWord> bits(n * planes * words, 0);
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t ia, unsigned) {
    const auto a = static_cast<std::uint64_t>(ia);
    TWord* column = bits.data() + a * planes * words;
    for (std::uint64_t d = 0; d < n; ++d)
      for (std::uint64_t v = paths[d * n + a], k = 0; v != 0; v >>= 1, ++k)
        if ((v & 1) != 0) column[(d / 64) * planes + k] |= TWord{1} << (d % 64);
  });
  // Blocks of rows c share each column's planes while they are in the cache.
  constexpr std::uint64_t kBlock = 64;
  const std::uint64_t blocks = (n + kBlock - 1) / kBlock;
  std::vector<TU128> sums(blocks, 0);
  std::vector<std::uint64_t> triangles(n, 0);
  pool.ParallelFor(0, static_cast<std::int64_t>(blocks), [&](std::int64_t ib, unsigned) {
    const std::uint64_t c0 = static_cast<std::uint64_t>(ib) * kBlock;
    const std::uint64_t c1 = std::min(n, c0 + kBlock);
    TU128 sum = 0;
    for (std::uint64_t a = 0; a < n; ++a) {
      if (stop.load(std::memory_order_relaxed) != 0) return;
      const TWord* column = bits.data() + a * planes * words;
      for (std::uint64_t c = c0; c < c1; ++c) {
        const std::uint64_t pac = paths[a * n + c];
        const bool diagonal = a == c;
        if (diagonal ? both[c] == 0 : pac == 0) continue;
        const std::uint64_t u = PlaneSum(graph.Row(c), column, words, planes);
        if (diagonal) {
          triangles[c] = u - (graph.Beats(c, c) ? paths[c * n + c] : 0);
          continue;
        }
        std::uint64_t t = u;
        if (graph.Beats(c, a)) t -= paths[a * n + a] + both[c] - (graph.Beats(a, c) ? 1 : 0);
        if (graph.Beats(c, c)) t -= paths[c * n + a];
        sum += static_cast<TU128>(pac) * t;
      }
    }
    sums[ib] = sum;
    done.fetch_add((c1 - c0) * n * words * planes, std::memory_order_relaxed);
  });
  if (stop.load() != 0) return std::nullopt;
  TU128 total = 0;
  for (TU128 s : sums) total += s;
  TU128 repeated = 0;
  for (std::uint64_t b = 0; b < n; ++b) {
    if (both[b] == 0) continue;
    repeated += static_cast<TU128>(both[b]) * triangles[b];
    for (std::uint64_t w = 0; w < words; ++w)
      for (TWord m = graph.Row(b)[w] & graph.Column(b)[w]; m != 0; m &= m - 1) {
        const std::uint64_t x = w * 64 + static_cast<std::uint64_t>(std::countr_zero(m));
        if (x != b) repeated -= paths[b * n + x] + paths[x * n + b];
      }
  }
  // Every chain was met once from each of its five dice.
  return (total - 2 * repeated) / 5;
}
