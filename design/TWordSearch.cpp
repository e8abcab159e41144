/*
 * Walks words depth-first, lowest letter first, and cuts a prefix once its targets are out of
 * reach. Run resets the counts, replays the prefix through Place and hands over to Dfs, which
 * pairs each successful Place with an Unplace and asks Bounded before going deeper. M holds the
 * most wins x can still reach over y, R the letters left of each die. Prefixes and LinkCeiling
 * reuse the same state, so one object serves one call at a time.
 */
#include "TWordSearch.h"

#include <algorithm>

namespace {
constexpr int kMemoMinRemaining = 4;  // smaller subtrees cost less than a table probe
constexpr int kSlackBits = 11;        // faces <= 40: at most 1600 pairs
constexpr int kCountBits = 6;
}  // namespace

TWordSearch::TWordSearch(const TSearchModel& model, TSearchShared& shared)
    : Model(model), Shared(shared), N(model.N), F(model.F), Word(model.Length()) {
  std::vector<int> need = model.BaseNeed;
  // A link counts as a pair even with no base need: Out and Pairs are fixed here, while the link
  // need may rise during the run.
  for (const auto& [x, y] : model.Links) need[x * N + y] = std::max(need[x * N + y], 1);
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y)
      if (x != y && need[x * N + y] > 0) {
        Out[x] |= static_cast<std::uint8_t>(1u << y);
        Pairs.emplace_back(x, y);
      }
  // The memo needs exact keys, so it is dropped when they pass 128 bits: 5 dice with 9 pairs take
  // 30 + 99 = 129.
  int bits = N * kCountBits + static_cast<int>(Pairs.size()) * kSlackBits;
  if (model.MaxRuns > 0) bits += 9 + 3;
  if (model.UseMemo && bits <= 128) Memo = std::make_unique<TWordMemo>(model.MemoBitsPerThread);
}

void TWordSearch::RefreshNeed() {
  LinkNeed = Shared.LinkNeed.load(std::memory_order_relaxed);
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) Need[x * 8 + y] = Model.BaseNeed[x * N + y];
  for (const auto& [x, y] : Model.Links) Need[x * 8 + y] = std::max(Need[x * 8 + y], LinkNeed);
}

void TWordSearch::Poll() {
  Shared.Nodes.fetch_add(4096, std::memory_order_relaxed);
  if (Shared.Stop.load(std::memory_order_relaxed) ||
      TaskIndex > Shared.Cutoff.load(std::memory_order_relaxed))
    Stopped = true;
  if (!Model.Links.empty() && Shared.LinkNeed.load(std::memory_order_relaxed) != LinkNeed)
    RefreshNeed();
}

// A new letter of d lies below all R[y] letters of y still to come and loses those pairs. With M =
// 24, R[y] = 4 and a need of 21, 20 is too few. All pairs are tested before any is changed, so a
// refusal leaves the state untouched.
bool TWordSearch::Place(int d, int depth) {
  if (R[d] == 0) return false;
  const bool newRun = depth == 0 || Word[depth - 1] != d;
  if (Model.MaxRuns > 0 && newRun && Runs == Model.MaxRuns) return false;
  const int row = d * 8;
  for (unsigned m = Out[d]; m != 0; m &= m - 1) {
    const int y = __builtin_ctz(m);
    if (M[row + y] - R[y] < Need[row + y]) return false;
  }
  for (unsigned m = Out[d]; m != 0; m &= m - 1) {
    const int y = __builtin_ctz(m);
    M[row + y] -= R[y];
  }
  --R[d];
  if (Model.Sum) RIndex -= Model.Sum->Stride(d);
  Word[depth] = static_cast<std::uint8_t>(d);
  Runs += newRun;
  return true;
}

// Must undo the latest Place: only then are the R[y] added back the same ones that were taken off.
void TWordSearch::Unplace(int d) {
  // Word[depth] still holds d; the run count is restored by the caller's depth.
  ++R[d];
  if (Model.Sum) RIndex += Model.Sum->Stride(d);
  const int row = d * 8;
  for (unsigned m = Out[d]; m != 0; m &= m - 1) {
    const int y = __builtin_ctz(m);
    M[row + y] += R[y];
  }
}

TWordKey TWordSearch::Key() const {
  TWordKey key;
  int bit = 0;
  auto put = [&](std::uint64_t v, int width) {
    if (bit < 64) {
      // A field may straddle the two halves: 11 bits at bit 62 put 2 in Lo and 9 in Hi.
      key.Lo |= v << bit;
      if (bit + width > 64) key.Hi |= v >> (64 - bit);
    } else {
      key.Hi |= v << (bit - 64);
    }
    bit += width;
  };
  for (int d = 0; d < N; ++d) put(static_cast<std::uint64_t>(R[d]), kCountBits);
  for (const auto& [x, y] : Pairs) {
    // Slack beyond R[x] * R[y] can never be used up, so capping it lets equivalent states share a
    // key. Storing slack rather than the need keeps entries valid when the need rises.
    const int slack = std::min(M[x * 8 + y] - Need[x * 8 + y], R[x] * R[y]);
    put(static_cast<std::uint64_t>(slack), kSlackBits);
  }
  if (Model.MaxRuns > 0) {
    const int depth = Model.Length() - [&] {
      int left = 0;
      for (int d = 0; d < N; ++d) left += R[d];
      return left;
    }();
    put(static_cast<std::uint64_t>(Runs), 9);
    // The last letter matters under a run limit, since repeating it opens no new run.
    put(depth > 0 ? Word[depth - 1] : 0, 3);
  }
  return key;
}

// The negative-slack test must come before Key, which packs slacks as unsigned fields.
bool TWordSearch::Bounded(int depth) {
  int sum = 0;
  for (const auto& [x, y] : Pairs) {
    const int slack = M[x * 8 + y] - Need[x * 8 + y];
    if (slack < 0) return true;  // a need rose since this pair was last looked at
    // Uncapped, one pair's unusable surplus would hide a shortage in the others.
    sum += std::min(slack, R[x] * R[y]);
  }
  if (Model.Sum && sum < Model.Sum->LeastCost(RIndex)) return true;
  if (!Model.LimitFloors.empty() && PastLimit()) return true;
  if (Memo && Model.Length() - depth >= kMemoMinRemaining && Memo->Has(Key())) return true;
  return false;
}

// Without links this returns true, so LimitFloors may be filled only when there are links.
bool TWordSearch::PastLimit() const {
  // The letters still to come are dice of R[x] faces each, and the wins of
  // x over y among them must make up Need - (M - R[x] R[y]): what the pair
  // still needs beyond the pairs already won and those the rest can only
  // win. Above the limit on every link at once, no such dice exist.
  for (const auto& [x, y] : Model.Links) {
    const int pairs = R[x] * R[y];
    const int rest = Need[x * 8 + y] - (M[x * 8 + y] - pairs);
    if (rest <= Model.LimitFloors[static_cast<std::size_t>(pairs)]) return false;
  }
  return true;
}

// True means the subtree was searched through and holds no set; leaves and collected prefixes
// return false, so no ancestor of theirs enters the memo.
bool TWordSearch::Dfs(int depth) {
  if (depth == Model.Length()) {
    if (Leaf && *Leaf && !(*Leaf)(Word)) Stopped = true;
    // The leaf may have raised the shared link need; take it up now rather than at the next poll.
    RefreshNeed();
    return false;
  }
  if (depth == CollectDepth) {
    Collect->emplace_back(Word.begin(), Word.begin() + depth);
    return false;
  }
  if ((++LocalNodes & 4095) == 0) Poll();
  if (Stopped) return false;
  bool refuted = true;
  const int runs = Runs;
  const int last = Model.FirstLetterZero && depth == 0 ? 1 : N;
  for (int d = 0; d < last; ++d) {
    if (!Place(d, depth)) continue;
    if (!Bounded(depth + 1)) {
      if (!Dfs(depth + 1))
        refuted = false;
      else if (Memo && Model.Length() - depth - 1 >= kMemoMinRemaining && !Stopped)
        Memo->Add(Key());
    }
    Unplace(d);
    Runs = runs;
    if (Stopped) return false;
  }
  return refuted;
}

bool TWordSearch::Run(const TWord& prefix, const TLeaf& leaf, std::int64_t task) {
  Leaf = &leaf;
  Stopped = Shared.Stop.load(std::memory_order_relaxed);
  TaskIndex = task;
  RefreshNeed();
  R.fill(0);
  for (int d = 0; d < N; ++d) R[d] = F;
  M.fill(F * F);
  RIndex = Model.Sum ? Model.Sum->FullIndex() : 0;
  Runs = 0;
  for (std::size_t p = 0; p < prefix.size(); ++p)
    if (!Place(prefix[p], static_cast<int>(p))) return true;
  if (Bounded(static_cast<int>(prefix.size()))) return true;
  const bool refuted = Dfs(static_cast<int>(prefix.size()));
  // Poll reports whole blocks of 4096 nodes; this adds the remainder and clears it, so nothing is
  // counted twice.
  Shared.Nodes.fetch_add(LocalNodes & 4095, std::memory_order_relaxed);
  LocalNodes &= ~std::uint64_t{4095};
  Leaf = nullptr;
  return refuted && !Stopped;
}

// Depth must be less than the word length, as Dfs tests for a complete word first and would
// collect nothing.
std::vector<TWord> TWordSearch::Prefixes(int depth) {
  std::vector<TWord> prefixes;
  Collect = &prefixes;
  CollectDepth = depth;
  const TLeaf none;
  Run({}, none, -1);
  Collect = nullptr;
  CollectDepth = -1;
  return prefixes;
}

// Replays the prefix under the base needs alone, then lowers a trial link need until Bounded lets
// it pass. If the links can reach at most 30 and 26 wins, the trial starts at 26.
int TWordSearch::LinkCeiling(const TWord& prefix) {
  R.fill(0);
  for (int d = 0; d < N; ++d) R[d] = F;
  M.fill(F * F);
  RIndex = Model.Sum ? Model.Sum->FullIndex() : 0;
  Runs = 0;
  const int saved = LinkNeed;
  LinkNeed = 0;
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) Need[x * 8 + y] = Model.BaseNeed[x * N + y];
  for (std::size_t p = 0; p < prefix.size(); ++p)
    if (!Place(prefix[p], static_cast<int>(p))) return -1;
  int ceiling = F * F;
  for (const auto& [x, y] : Model.Links) ceiling = std::min(ceiling, M[x * 8 + y]);
  for (; ceiling >= 0; --ceiling) {
    for (const auto& [x, y] : Model.Links)
      Need[x * 8 + y] = std::max(Model.BaseNeed[x * N + y], ceiling);
    if (!Bounded(static_cast<int>(prefix.size()))) break;
  }
  LinkNeed = saved;
  RefreshNeed();
  return ceiling;
}
