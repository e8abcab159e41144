#include "PlayersGame.h"

#include <atomic>
#include <bit>
#include <limits>
#include <mutex>

#include "BeatRows.h"
#include "BeatsSymmetry.h"
#include "TWorkerPool.h"

namespace {

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

// Below this many choices one thread is quicker than starting more.
constexpr u64 kChoicesPerThread = u64{1} << 16;

bool Empty(const u64* row, int words) {
  u64 any = 0;
  for (int w = 0; w < words; ++w) any |= row[w];
  return any == 0;
}

// The choices that extend one prefix, in lexicographic order. The opponents'
// dice are x1 < x2 < ... < xc; Level[k] holds the AND of the rows of the dice
// that beat x1 ... xk, the dice that still answer the first k. An empty AND
// at level k makes every extension a choice without an answer, and the first
// of them in lexicographic order is the prefix followed by the next dice.
class TGameSearch {
 public:
  TGameSearch(const TBeatRows& rows, int chosen, const TPlayersRun& run,
              const std::atomic<int>& best, std::atomic<bool>& stop)
      : Rows(rows),
        N(rows.Count()),
        W(rows.Words()),
        C(chosen),
        Run(run),
        Best(best),
        Stop(stop),
        Level(static_cast<std::size_t>(chosen + 1) * rows.Words()),
        Union(static_cast<std::size_t>(rows.Words())) {}

  // `dice` holds the prefix (its last die is `index`, the parallel one) and
  // `acc` its AND. True with `dice` the counterexample when one is found;
  // false when there is none, or the run was told to give up (a smaller
  // index found one, or a stop).
  bool Search(std::vector<int>& dice, const u64* acc, int index) {
    Index = index;
    const int depth = static_cast<int>(dice.size());
    std::copy(acc, acc + W, &Level[static_cast<std::size_t>(depth) * W]);
    return Extend(dice, depth, dice.empty() ? 0 : dice.back() + 1);
  }

 private:
  bool GiveUp() {
    if (Stop.load(std::memory_order_relaxed) || Best.load(std::memory_order_relaxed) < Index)
      return true;
    if (Run.Stopped && Polls++ % 4096 == 0 && Run.Stopped()) {
      Stopped = true;
      Stop.store(true);
      return true;
    }
    return false;
  }

  bool Extend(std::vector<int>& dice, int depth, int from) {
    const u64* acc = &Level[static_cast<std::size_t>(depth) * W];
    if (depth == C - 1) return Last(dice, acc, from);
    u64* next = &Level[static_cast<std::size_t>(depth + 1) * W];
    for (int x = from; x <= N - (C - depth); ++x) {
      if (GiveUp()) return false;
      const u64* beaten = Rows.BeatenBy(x);
      u64 any = 0;
      for (int w = 0; w < W; ++w) any |= next[w] = acc[w] & beaten[w];
      dice.push_back(x);
      if (any == 0) {
        for (int y = x + 1; static_cast<int>(dice.size()) < C; ++y) dice.push_back(y);
        return true;
      }
      if (Extend(dice, depth + 1, x + 1)) return true;
      dice.pop_back();
    }
    return false;
  }

  // The last die: some x >= from is unanswered when none of the dice in
  // `acc` beats it. Either each x is tried against `acc`, or the dice that
  // the dice of `acc` beat are ORed together and the first x outside them
  // is taken, whichever is fewer rows.
  bool Last(std::vector<int>& dice, const u64* acc, int from) {
    int answers = 0;
    for (int w = 0; w < W; ++w) answers += std::popcount(acc[w]);
    if (N - from <= answers) {
      for (int x = from; x < N; ++x) {
        const u64* beaten = Rows.BeatenBy(x);
        u64 any = 0;
        for (int w = 0; w < W; ++w) any |= acc[w] & beaten[w];
        if (any == 0) {
          dice.push_back(x);
          return true;
        }
      }
      return false;
    }
    std::fill(Union.begin(), Union.end(), 0);
    for (int w = 0; w < W; ++w) {
      for (u64 bits = acc[w]; bits != 0; bits &= bits - 1) {
        const u64* beats = Rows.Beats(w * 64 + std::countr_zero(bits));
        for (int v = 0; v < W; ++v) Union[v] |= beats[v];
      }
    }
    const std::vector<u64>& all = Rows.All();
    for (int w = from >> 6; w < W; ++w) {
      u64 open = ~Union[w] & all[w];
      if (w == from >> 6) open &= ~u64{0} << (from & 63);
      if (open != 0) {
        dice.push_back(w * 64 + std::countr_zero(open));
        return true;
      }
    }
    return false;
  }

  const TBeatRows& Rows;
  const int N, W, C;
  const TPlayersRun& Run;
  const std::atomic<int>& Best;
  std::atomic<bool>& Stop;
  std::vector<u64> Level, Union;
  int Index = 0;
  unsigned Polls = 0;

 public:
  bool Stopped = false;
};

}  // namespace

std::uint64_t Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  u128 value = 1;
  for (int i = 1; i <= k; ++i) {
    value = value * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
    if (value > std::numeric_limits<u64>::max()) return std::numeric_limits<u64>::max();
  }
  return static_cast<u64>(value);
}

// Why the symmetry may fix dice: a map g of the dice that keeps the beats
// relation takes a choice S with an answer d to the choice g(S) with the
// answer g(d), and back; so S has an answer exactly when g(S) has. When the
// maps reach from any die to die 0 (the shifts), each choice has a copy that
// holds die 0, and when they reach from any pair to {0, 1}, a copy that holds
// both. The first counterexample in lexicographic order is among these
// copies too: some counterexample holds 0 (and 1), so the first one begins
// with 0 (and then 1), and those are exactly the choices that are tried.
TPlayersAnswer PlayersGame(const TBeatRows& rows, int m, const TPlayersRun& run) {
  const int n = rows.Count(), c = m - 1, words = rows.Words();
  TPlayersAnswer answer;
  std::vector<int> prefix;
  if (run.Symmetry != nullptr && run.Symmetry->Shift) prefix.push_back(0);
  if (run.Symmetry != nullptr && run.Symmetry->Multiplier != 0 && c >= 2) prefix.push_back(1);
  answer.Fixed = static_cast<int>(prefix.size());
  answer.Choices = Choose(n - answer.Fixed, c - answer.Fixed);

  std::vector<u64> acc = rows.All();
  for (const int d : prefix)
    for (int w = 0; w < words; ++w) acc[w] &= rows.BeatenBy(d)[w];
  if (Empty(acc.data(), words)) {
    answer.Ok = false;
    answer.Counterexample = prefix;
    for (int y = prefix.back() + 1; static_cast<int>(answer.Counterexample.size()) < c; ++y)
      answer.Counterexample.push_back(y);
    return answer;
  }
  if (answer.Fixed == c) return answer;

  std::atomic<int> best{std::numeric_limits<int>::max()};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<int> found;
  bool stopped = false;
  const int first = prefix.empty() ? 0 : prefix.back() + 1;
  // The first free die's every value is one task, ends included.
  const auto task = [&](std::int64_t x, unsigned) {
    const int index = static_cast<int>(x);
    if (stop.load() || best.load() < index) return;
    TGameSearch search(rows, c, run, best, stop);
    std::vector<int> dice = prefix;
    std::vector<u64> next(acc);
    if (c - answer.Fixed == 1) {
      // Only one die to choose: the search's last step over all of them.
      if (search.Search(dice, acc.data(), index)) found = dice;
      return;
    }
    for (int w = 0; w < words; ++w) next[w] &= rows.BeatenBy(index)[w];
    dice.push_back(index);
    bool hit = Empty(next.data(), words);
    if (hit) {
      for (int y = index + 1; static_cast<int>(dice.size()) < c; ++y) dice.push_back(y);
    } else {
      hit = search.Search(dice, next.data(), index);
    }
    std::lock_guard<std::mutex> lock(mutex);
    stopped = stopped || search.Stopped;
    if (hit && index < best.load()) {
      best.store(index);
      found = dice;
    }
  };
  if (c - answer.Fixed == 1) {
    task(first, 0);
  } else {
    const unsigned threads = answer.Choices < kChoicesPerThread ? 1 : run.Threads;
    TWorkerPool pool(threads);
    pool.ParallelFor(first, n - (c - answer.Fixed) + 1, task);
  }
  // A stop leaves tasks unfinished, so even a counterexample found may not be
  // the first: a stopped run answers nothing.
  if (stopped || stop.load()) {
    answer.Stopped = true;
  } else if (!found.empty()) {
    answer.Ok = false;
    answer.Counterexample = std::move(found);
  }
  return answer;
}
