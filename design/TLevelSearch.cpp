#include "TLevelSearch.h"

#include <algorithm>

TLevelSearch::TLevelSearch(const TSearchModel& model, const TLevelBounds& bounds,
                           TSearchShared& shared)
    : Model(model),
      Bounds(bounds),
      Shared(shared),
      N(model.N),
      F(model.F),
      Word(model.Length()),
      Undo(model.Length()) {
  for (const auto& [x, y] : model.Links) Link[x * 8 + y] = true;
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) {
      if (x == y) continue;
      const int k = x * N + y;
      if (Link[x * 8 + y] || Bounds.Least[k] > 0 || Bounds.Most[k] < F * F || Bounds.MoreWins[k] ||
          Bounds.MoreWins[y * N + x])
        Pairs.emplace_back(x, y);
    }
}

void TLevelSearch::RefreshNeed() {
  LinkNeed = Shared.LinkNeed.load(std::memory_order_relaxed);
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) {
      int need = Bounds.Least[x * N + y];
      // A link of the cycle is won at least once.
      if (Link[x * 8 + y]) need = std::max({need, LinkNeed, 1});
      Need[x * 8 + y] = need;
    }
}

void TLevelSearch::Poll() {
  Shared.Nodes.fetch_add(4096, std::memory_order_relaxed);
  if (Shared.Stop.load(std::memory_order_relaxed) ||
      TaskIndex > Shared.Cutoff.load(std::memory_order_relaxed))
    Stopped = true;
  if (!Model.Links.empty() && Shared.LinkNeed.load(std::memory_order_relaxed) != LinkNeed)
    RefreshNeed();
}

void TLevelSearch::Reset() {
  P.fill(0);
  Level.fill(0);
  W.fill(0);
  LevelMask = 0;
  LevelSize = Values = Last = 0;
  Continued = false;
}

bool TLevelSearch::Feasible() const {
  // lo/hi: the least and the most wins of x over y any completion gives.
  std::array<int, 64> lo{}, hi{};
  for (int x = 0; x < N; ++x) {
    const int rx = F - P[x];
    const bool joins = LevelSize > 0 && x >= Last;  // x may still join the open level
    for (int y = 0; y < N; ++y) {
      if (x == y) continue;
      const int w = W[x * 8 + y];
      lo[x * 8 + y] = w + rx * (joins ? P[y] - Level[y] : P[y]);
      hi[x * 8 + y] = w + rx * F;
    }
  }
  for (const auto& [x, y] : Pairs) {
    const int k = x * 8 + y;
    if (hi[k] < Need[k] || lo[k] > Bounds.Most[x * N + y]) return false;
    if (Bounds.MoreWins[x * N + y] && hi[k] <= lo[y * 8 + x]) return false;
    // Each face pair not yet decided adds to x's wins over y or to y's over
    // x, or to neither: the two together can grow by no more than those.
    const int back = y * 8 + x;
    int a = std::max(Need[k], lo[k]), b = std::max(Need[back], lo[back]);
    if (Bounds.MoreWins[x * N + y] && Bounds.MoreWins[y * N + x]) return false;
    if (Bounds.MoreWins[x * N + y]) a = std::max(a, b + 1);
    if (Bounds.MoreWins[y * N + x]) b = std::max(b, a + 1);
    if (a + b > W[k] + W[back] + F * F - P[x] * P[y]) return false;
  }
  return true;
}

bool TLevelSearch::Place(std::uint8_t symbol, int depth) {
  const int d = LetterOf(symbol);
  const bool tied = IsTied(symbol);
  if (P[d] == F) return false;
  if (tied && (depth == 0 || d < Last)) return false;
  if (!tied && MonoLevel()) return false;  // the open level would close as one die's
  // Values: a new level has one of its own unless it continues a run of
  // its die (which it stops doing when a letter is tied to it).
  const bool prevAlone = depth > 0 && LevelSize == 1;
  const bool continues = !tied && prevAlone && LetterOf(Word[depth - 1]) == d;
  int values = Values;
  if (!tied && !continues) ++values;
  if (tied && LevelSize == 1 && Continued) ++values;
  if (Model.MaxRuns > 0 && values > Model.MaxRuns) return false;

  TUndo& u = Undo[static_cast<std::size_t>(depth)];
  u.Level = Level;
  for (int y = 0; y < N; ++y) u.Row[y] = W[d * 8 + y];
  u.Mask = LevelMask;
  u.Size = LevelSize;
  u.Values = Values;
  u.Last = Last;
  u.Continued = Continued;
  if (!tied) {
    Level.fill(0);
    LevelMask = 0;
    LevelSize = 0;
  }
  for (int y = 0; y < N; ++y)
    if (y != d) W[d * 8 + y] += P[y] - Level[y];
  ++Level[d];
  ++P[d];
  LevelMask |= 1u << d;
  ++LevelSize;
  Values = values;
  Last = d;
  Continued = tied ? false : continues;
  Word[depth] = symbol;
  if (Feasible()) return true;
  Unplace(depth);
  return false;
}

void TLevelSearch::Unplace(int depth) {
  const TUndo& u = Undo[static_cast<std::size_t>(depth)];
  const int d = LetterOf(Word[depth]);
  --P[d];
  Level = u.Level;
  for (int y = 0; y < N; ++y) W[d * 8 + y] = u.Row[y];
  LevelMask = u.Mask;
  LevelSize = u.Size;
  Values = u.Values;
  Last = u.Last;
  Continued = u.Continued;
}

bool TLevelSearch::Dfs(int depth) {
  if (depth == Model.Length()) {
    if (MonoLevel()) return true;
    if (Leaf && *Leaf && !(*Leaf)(Word)) Stopped = true;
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
  // Symbols in rising order, so that sets come in word order: letters that
  // open a level, then letters tied to the one before.
  const int opening = Model.FirstLetterZero && depth == 0 ? 1 : N;
  for (int s = 0; s < N + N; ++s) {
    const bool tied = s >= N;
    const int d = tied ? s - N : s;
    if (!tied && d >= opening) continue;
    const auto symbol = static_cast<std::uint8_t>(d + (tied ? kTiedMark : 0));
    if (!Place(symbol, depth)) continue;
    if (!Dfs(depth + 1)) refuted = false;
    Unplace(depth);
    if (Stopped) return false;
  }
  return refuted;
}

bool TLevelSearch::Run(const TWord& prefix, const TLeaf& leaf, std::int64_t task) {
  Leaf = &leaf;
  Stopped = Shared.Stop.load(std::memory_order_relaxed);
  TaskIndex = task;
  RefreshNeed();
  Reset();
  for (std::size_t p = 0; p < prefix.size(); ++p)
    if (!Place(prefix[p], static_cast<int>(p))) return true;
  const bool refuted = Dfs(static_cast<int>(prefix.size()));
  Shared.Nodes.fetch_add(LocalNodes & 4095, std::memory_order_relaxed);
  LocalNodes &= ~std::uint64_t{4095};
  Leaf = nullptr;
  return refuted && !Stopped;
}

std::vector<TWord> TLevelSearch::Prefixes(int depth) {
  std::vector<TWord> prefixes;
  Collect = &prefixes;
  CollectDepth = depth;
  const TLeaf none;
  Run({}, none, -1);
  Collect = nullptr;
  CollectDepth = -1;
  return prefixes;
}

int TLevelSearch::LinkCeiling(const TWord& prefix) {
  Reset();
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) Need[x * 8 + y] = Bounds.Least[x * N + y];
  int ceiling = -1;
  bool placed = true;
  for (std::size_t p = 0; p < prefix.size() && placed; ++p)
    placed = Place(prefix[p], static_cast<int>(p));
  if (placed) {
    ceiling = F * F;
    for (const auto& [x, y] : Model.Links) {
      const int rx = F - P[x];
      ceiling = std::min(ceiling, W[x * 8 + y] + rx * F);
    }
  }
  RefreshNeed();
  return ceiling;
}
