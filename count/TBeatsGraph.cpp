/*
 * Each die's faces become a cumulative histogram, from which the pair counts against every die
 * follow in one lookup or two per face, and the rule turns those counts into bits. The relation is
 * stored twice, by winner and by loser, so that a question about two-step paths is one AND of a
 * row with a column and a popcount. The constructor fills both matrices through the pool;
 * afterwards the methods only read them. The free functions pick their popcount variant at run
 * time and work on bare word arrays.
 */
#include "TBeatsGraph.h"

#include <algorithm>
#include <bit>

#include "TWorkerPool.h"

namespace {

using TWord = TBeatsGraph::TWord;

std::uint64_t PlainAndCount(const TWord* a, const TWord* b, std::uint64_t words) {
  std::uint64_t count = 0;
  for (std::uint64_t w = 0; w < words; ++w)
    count += static_cast<std::uint64_t>(std::popcount(a[w] & b[w]));
  return count;
}

#if defined(__x86_64__) || defined(__i386__)
// Call this only after the processor test has passed: the attribute lets the body use an
// instruction that other x86 processors reject.
__attribute__((target("popcnt"))) std::uint64_t PopcntAndCount(const TWord* a, const TWord* b,
                                                               std::uint64_t words) {
  std::uint64_t count = 0;
  for (std::uint64_t w = 0; w < words; ++w)
    count += static_cast<std::uint64_t>(__builtin_popcountll(a[w] & b[w]));
  return count;
}
#endif

// Ones are tallied per plane and weighted by 2^k only at the end. If the row selects two dice with
// counts 3 and 1, plane 0 yields 2 ones and plane 1 yields 1, so the sum is 2 + (1 << 1) = 4. The
// tally array limits `planes` to 16.
template <bool kPopcnt>
std::uint64_t PlaneSumOf(const TWord* row, const TWord* column, std::uint64_t words,
                         std::uint64_t planes) {
  std::uint64_t ones[16] = {};
  for (std::uint64_t w = 0; w < words; ++w, column += planes) {
    const TWord r = row[w];
    // The loop header still advances `column`, so skipping an empty word keeps the planes aligned
    // with the row.
    if (r == 0) continue;
    for (std::uint64_t k = 0; k < planes; ++k)
      ones[k] += static_cast<std::uint64_t>(kPopcnt ? __builtin_popcountll(r & column[k])
                                                    : std::popcount(r & column[k]));
  }
  std::uint64_t sum = 0;
  for (std::uint64_t k = 0; k < planes; ++k) sum += ones[k] << k;
  return sum;
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("popcnt"))) std::uint64_t PopcntPlaneSum(const TWord* row,
                                                               const TWord* column,
                                                               std::uint64_t words,
                                                               std::uint64_t planes) {
  return PlaneSumOf<true>(row, column, words, planes);
}
#endif

}  // namespace

// Chosen on first use, as AndCount is.
std::uint64_t PlaneSum(const TWord* row, const TWord* column, std::uint64_t words,
                       std::uint64_t planes) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool popcnt = __builtin_cpu_supports("popcnt");
  if (popcnt) return PopcntPlaneSum(row, column, words, planes);
#endif
  return PlaneSumOf<false>(row, column, words, planes);
}

// Most of the graph counts' time: built twice, with the processor's own
// popcount where it has one and without. Chosen by a test on first use
// rather than by the loader (target_clones): the loader's resolver runs
// before the sanitizers' runtime and crashed the thread-sanitizer build.
std::uint64_t AndCount(const TWord* a, const TWord* b, std::uint64_t words) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool popcnt = __builtin_cpu_supports("popcnt");
  return popcnt ? PopcntAndCount(a, b, words) : PlainAndCount(a, b, words);
#else
  return PlainAndCount(a, b, words);
#endif
}

// N and W are declared before the matrices, whose sizes depend on them. `faces` must be nonzero,
// and each face at least 1 because le[y - 1] is read.
TBeatsGraph::TBeatsGraph(int faces, const std::vector<std::int32_t>& dice, const TBeatRule& rule,
                         TWorkerPool& pool, const std::atomic<int>& stop,
                         std::atomic<std::uint64_t>& done)
    : N(dice.size() / static_cast<std::size_t>(faces)),
      W(WordsFor(N)),
      Out(N * W, 0),
      In(N * W, 0) {
  std::int32_t top = 0;
  for (std::int32_t v : dice) top = std::max(top, v);
  const auto F = static_cast<std::uint64_t>(faces);
  const std::uint64_t n = N, words = W;
  // Row a: with le[v] the faces of a at most v, a wins F - le[y] pairs
  // against a face y and ties le[y] - le[y - 1]; what a loses, b wins.
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t a, unsigned) {
    // A row skipped here stays zero while others may be filled, so check `stop` before using the
    // graph.
    if (stop.load(std::memory_order_relaxed) != 0) return;
    std::vector<std::uint32_t> le(static_cast<std::size_t>(top) + 1, 0);
    for (int i = 0; i < faces; ++i) ++le[dice[a * faces + i]];
    for (std::int32_t v = 1; v <= top; ++v) le[v] += le[v - 1];
    // Each task writes only the whole words of its own row and column, so no locking is needed.
    TWord* row = Out.data() + a * words;
    TWord* column = In.data() + a * words;
    for (std::uint64_t b = 0; b < n; ++b) {
      std::uint64_t wins = 0, ties = 0;
      const std::int32_t* y = dice.data() + b * F;
      for (std::uint64_t i = 0; i < F; ++i) {
        wins += F - le[y[i]];
        ties += le[y[i]] - le[y[i] - 1];
      }
      // For a = {2, 4} and b = {1, 4}: face 1 gives 2 wins, face 4 gives 0 wins and 1 tie, leaving
      // 4 - 2 - 1 = 1 loss.
      const std::uint64_t losses = F * F - wins - ties;
      if (rule.Beats(wins, ties, losses)) row[b / 64] |= TWord{1} << (b % 64);
      // Swapping wins and losses asks whether b beats a, which spares a second pass over the
      // faces.
      if (rule.Beats(losses, ties, wins)) column[b / 64] |= TWord{1} << (b % 64);
    }
    done.fetch_add(n * F, std::memory_order_relaxed);
  });
}

std::uint64_t TBeatsGraph::Between(std::uint64_t a, std::uint64_t c) const {
  std::uint64_t k = AndCount(Row(a), Column(c), W);
  // A die that beats itself would count as its own middle die; the a != c test below keeps it from
  // being subtracted twice.
  if (Beats(a, a) && Beats(a, c)) --k;
  if (a != c && Beats(a, c) && Beats(c, c)) --k;
  return k;
}

std::uint64_t TBeatsGraph::BothWays(std::uint64_t a) const {
  return AndCount(Row(a), Column(a), W) - (Beats(a, a) ? 1 : 0);
}
