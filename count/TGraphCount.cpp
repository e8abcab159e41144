#include "TGraphCount.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "FiveChains.h"
#include "SixChains.h"
#include "TBeatsGraph.h"
#include "TWorkerPool.h"

namespace {

// A depth-first walk over sorted faces; with a face sum, a face is tried
// only while the faces after it (no smaller, at most the max face) can still
// reach the sum.
struct TLister {
  int Faces;
  std::uint64_t MaxFace, FaceSum;
  std::size_t Limit;
  std::vector<std::int32_t>& Dice;
  std::vector<std::int32_t> Die;

  bool Grow(int depth, std::uint64_t least, std::uint64_t sum) {
    if (depth == Faces) {
      if (FaceSum != 0 && sum != FaceSum) return true;
      if (Dice.size() / static_cast<std::size_t>(Faces) >= Limit) return false;
      Dice.insert(Dice.end(), Die.begin(), Die.end());
      return true;
    }
    const auto rest = static_cast<std::uint64_t>(Faces - depth - 1);
    std::uint64_t v = least;
    if (FaceSum != 0 && FaceSum > sum + rest * MaxFace)
      v = std::max(v, FaceSum - sum - rest * MaxFace);
    for (; v <= MaxFace; ++v) {
      if (FaceSum != 0 && sum + v * (rest + 1) > FaceSum) break;
      Die[depth] = static_cast<std::int32_t>(v);
      if (!Grow(depth + 1, v, sum + v)) return false;
    }
    return true;
  }
};

}  // namespace

bool ListDice(int faces, std::uint64_t maxFace, std::uint64_t faceSum, std::size_t limit,
              std::vector<std::int32_t>& dice) {
  dice.clear();
  if (faces < 1 || maxFace < 1) return true;
  // Values past 2^31 make more dice than any limit.
  TLister lister{faces,   std::min<std::uint64_t>(maxFace, (std::uint64_t{1} << 31) - 1),
                 faceSum, limit,
                 dice,    std::vector<std::int32_t>(static_cast<std::size_t>(faces), 0)};
  return lister.Grow(0, 1, 0);
}

double GraphWork(std::uint64_t dice, int faces, int set) {
  const double n = static_cast<double>(dice);
  const auto words = static_cast<double>(TBeatsGraph::WordsFor(dice));
  // The pairs: one lookup per face of each die against the other; the
  // chains: a row against a column per pair of dice, and for five a row
  // against each bit plane of a column of two-step paths.
  const double work = n * n * faces + n * n * words;
  if (set < 5) return work;
  return work + n * n * words * FivePlanes(dice);
}

std::uint64_t GraphBytes(std::uint64_t dice, int set) {
  const std::uint64_t words = TBeatsGraph::WordsFor(dice);
  const std::uint64_t rows = 2 * dice * words * sizeof(TBeatsGraph::TWord);
  if (set < 5) return rows;
  return rows + dice * dice * sizeof(std::uint16_t) +
         FivePlanes(dice) * dice * words * sizeof(TBeatsGraph::TWord);
}

double SampledBeatsShare(int faces, const std::vector<std::int32_t>& dice, const TBeatRule& rule) {
  const std::uint64_t n = dice.size() / static_cast<std::size_t>(faces);
  if (n == 0) return 0;
  // Pairs drawn by a fixed generator (SplitMix64), so that a plan is the
  // same from run to run; faces sorted, so one merge counts wins and ties.
  constexpr int kSamples = 4096;
  std::uint64_t state = 0x9e3779b97f4a7c15ULL, beats = 0;
  auto next = [&state] {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  };
  const auto F = static_cast<std::uint64_t>(faces);
  for (int s = 0; s < kSamples; ++s) {
    const std::int32_t* x = dice.data() + (next() % n) * F;
    const std::int32_t* y = dice.data() + (next() % n) * F;
    std::uint64_t wins = 0, ties = 0, below = 0, equal = 0;
    for (std::uint64_t i = 0, j = 0; i < F; ++i) {
      // below: the faces of y less than x[i]; equal: those equal to it.
      if (i > 0 && x[i] == x[i - 1]) {
        wins += below;
        ties += equal;
        continue;
      }
      while (j < F && y[j] < x[i]) ++j;
      below = j;
      equal = 0;
      while (j + equal < F && y[j + equal] == x[i]) ++equal;
      wins += below;
      ties += equal;
    }
    beats += rule.Beats(wins, ties, F * F - wins - ties) ? 1 : 0;
  }
  return static_cast<double>(beats) / kSamples;
}

double GraphSeconds(std::uint64_t dice, int faces, int set, double beatsShare, unsigned threads) {
  // Measured with count_bench's estimates on three cores of a shared
  // machine and taken back to one: a pair of dice costs about 6 ns and
  // 1.45 ns per face; a word of a row and-ed with a column and counted 0.8
  // ns in the count of three (only the pairs that beat) and 0.5 ns in the
  // others (all pairs, the columns read in order), and in the count of five
  // 0.13 ns more per bit plane (six the same). The parts share little memory: three
  // threads were 2.3 to 3 times as fast as one.
  const double n2 = static_cast<double>(dice) * static_cast<double>(dice);
  const auto words = static_cast<double>(TBeatsGraph::WordsFor(dice));
  double ns = n2 * (6 + 1.45 * faces);
  if (set == 3)
    ns += n2 * beatsShare * words * 0.8;
  else
    ns += n2 * words * 0.5;
  if (set >= 5) ns += n2 * words * static_cast<double>(FivePlanes(dice)) * 0.13;
  return ns * 1e-9 / std::pow(static_cast<double>(std::max(1u, threads)), 0.85);
}

std::optional<TU128> GraphChains(int faces, const std::vector<std::int32_t>& dice,
                                 const TBeatRule& rule, int set, TWorkerPool& pool,
                                 const std::atomic<int>& stop, std::atomic<std::uint64_t>& done) {
  const TBeatsGraph graph(faces, dice, rule, pool, stop, done);
  if (stop.load() != 0) return std::nullopt;
  if (set == 5) return FiveChains(graph, pool, stop, done);
  if (set == 6) return SixChains(graph, pool, stop, done);
  const std::uint64_t n = graph.Dice(), words = graph.Words();
  std::vector<TU128> sums(n, 0);
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t ia, unsigned) {
    if (stop.load(std::memory_order_relaxed) != 0) return;
    const auto a = static_cast<std::uint64_t>(ia);
    TU128 sum = 0;
    if (set == 3) {
      // a > b > c > a: c among those b beats and those that beat a.
      for (std::uint64_t b = 0; b < n; ++b)
        if (b != a && graph.Beats(a, b)) sum += graph.Between(b, a);
    } else {
      // a > b > c > d > a with b, d apart from a and c: both halves once
      // for each pair a < c, twice in the sum.
      for (std::uint64_t c = a + 1; c < n; ++c)
        sum += 2 * static_cast<TU128>(graph.Between(a, c)) * graph.Between(c, a);
      // Less b == d: b beats and is beaten by both a and c.
      const std::uint64_t both = graph.BothWays(a);
      if (both > 1) sum -= static_cast<TU128>(both) * (both - 1);
    }
    sums[a] = sum;
    done.fetch_add(n * words, std::memory_order_relaxed);
  });
  if (stop.load() != 0) return std::nullopt;
  TU128 total = 0;
  for (TU128 s : sums) total += s;
  // Every chain was met once from each of its dice.
  return total / static_cast<TU128>(set);
}
