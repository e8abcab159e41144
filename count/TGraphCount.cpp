#include "TGraphCount.h"

#include <algorithm>
#include <bit>

#include "TWorkerPool.h"

namespace {

using TWord = std::uint64_t;

std::uint64_t Words(std::uint64_t dice) {
  return (dice + 63) / 64;
}

bool Bit(const TWord* row, std::uint64_t i) {
  return ((row[i / 64] >> (i % 64)) & 1) != 0;
}

std::uint64_t PlainAndCount(const TWord* a, const TWord* b, std::uint64_t words) {
  std::uint64_t count = 0;
  for (std::uint64_t w = 0; w < words; ++w)
    count += static_cast<std::uint64_t>(std::popcount(a[w] & b[w]));
  return count;
}

// Most of the count's time: built twice, with the processor's own popcount
// where it has one and without. Chosen by a test on first use rather than by
// the loader (target_clones): the loader's resolver runs before the
// sanitizers' runtime and crashed the thread-sanitizer build.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("popcnt"))) std::uint64_t PopcntAndCount(const TWord* a, const TWord* b,
                                                               std::uint64_t words) {
  std::uint64_t count = 0;
  for (std::uint64_t w = 0; w < words; ++w)
    count += static_cast<std::uint64_t>(__builtin_popcountll(a[w] & b[w]));
  return count;
}

std::uint64_t AndCount(const TWord* a, const TWord* b, std::uint64_t words) {
  static const bool popcnt = __builtin_cpu_supports("popcnt");
  return popcnt ? PopcntAndCount(a, b, words) : PlainAndCount(a, b, words);
}
#else
std::uint64_t AndCount(const TWord* a, const TWord* b, std::uint64_t words) {
  return PlainAndCount(a, b, words);
}
#endif

}  // namespace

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

double GraphWork(std::uint64_t dice, int faces) {
  const double n = static_cast<double>(dice);
  // The pairs: one lookup per face of each die against the other; the
  // chains: a row against a column per pair of dice.
  return n * n * faces + n * n * static_cast<double>(Words(dice));
}

std::uint64_t GraphBytes(std::uint64_t dice) {
  return 2 * dice * Words(dice) * sizeof(TWord);
}

std::optional<TU128> GraphChains(int faces, const std::vector<std::int32_t>& dice,
                                 const TBeatRule& rule, int set, TWorkerPool& pool,
                                 const std::atomic<int>& stop, std::atomic<std::uint64_t>& done) {
  const std::uint64_t n = dice.size() / static_cast<std::size_t>(faces);
  const std::uint64_t words = Words(n);
  std::vector<TWord> out(n * words, 0), in(n * words, 0);
  std::int32_t top = 0;
  for (std::int32_t v : dice) top = std::max(top, v);
  const auto F = static_cast<std::uint64_t>(faces);
  // Row a: with le[v] the faces of a at most v, a wins F - le[y] pairs
  // against a face y and ties le[y] - le[y - 1]; what a loses, b wins.
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t a, unsigned) {
    if (stop.load(std::memory_order_relaxed) != 0) return;
    std::vector<std::uint32_t> le(static_cast<std::size_t>(top) + 1, 0);
    for (int i = 0; i < faces; ++i) ++le[dice[a * faces + i]];
    for (std::int32_t v = 1; v <= top; ++v) le[v] += le[v - 1];
    TWord* row = out.data() + a * words;
    TWord* column = in.data() + a * words;
    for (std::uint64_t b = 0; b < n; ++b) {
      std::uint64_t wins = 0, ties = 0;
      const std::int32_t* y = dice.data() + b * F;
      for (std::uint64_t i = 0; i < F; ++i) {
        wins += F - le[y[i]];
        ties += le[y[i]] - le[y[i] - 1];
      }
      const std::uint64_t losses = F * F - wins - ties;
      if (rule.Beats(wins, ties, losses)) row[b / 64] |= TWord{1} << (b % 64);
      if (rule.Beats(losses, ties, wins)) column[b / 64] |= TWord{1} << (b % 64);
    }
    done.fetch_add(n * F, std::memory_order_relaxed);
  });
  if (stop.load() != 0) return std::nullopt;
  auto row = [&](std::uint64_t a) { return out.data() + a * words; };
  auto column = [&](std::uint64_t a) { return in.data() + a * words; };
  auto beats = [&](std::uint64_t a, std::uint64_t b) { return Bit(row(a), b); };
  // The dice b != a, c with a > b > c.
  auto between = [&](std::uint64_t a, std::uint64_t c) {
    std::uint64_t k = AndCount(row(a), column(c), words);
    if (beats(a, a) && beats(a, c)) --k;
    if (a != c && beats(a, c) && beats(c, c)) --k;
    return k;
  };
  std::vector<TU128> sums(n, 0);
  pool.ParallelFor(0, static_cast<std::int64_t>(n), [&](std::int64_t ia, unsigned) {
    if (stop.load(std::memory_order_relaxed) != 0) return;
    const auto a = static_cast<std::uint64_t>(ia);
    TU128 sum = 0;
    if (set == 3) {
      // a > b > c > a: c among those b beats and those that beat a.
      for (std::uint64_t b = 0; b < n; ++b)
        if (b != a && beats(a, b)) sum += between(b, a);
    } else {
      // a > b > c > d > a with b, d apart from a and c: both halves once
      // for each pair a < c, twice in the sum.
      for (std::uint64_t c = a + 1; c < n; ++c)
        sum += 2 * static_cast<TU128>(between(a, c)) * between(c, a);
      // Less b == d: b beats and is beaten by both a and c.
      const std::uint64_t both = AndCount(row(a), column(a), words) - (beats(a, a) ? 1 : 0);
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
